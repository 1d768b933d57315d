// Process entry of the control panel. The main window and its start-up sequence
// come with the shell; until then the program starts and ends cleanly.
int wmain(int, wchar_t**) { return 0; }
