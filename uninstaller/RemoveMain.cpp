// Process entry of the uninstaller. Its window and steps come with the
// uninstaller; until then the program starts and ends cleanly.
int wmain(int, wchar_t**) { return 0; }
