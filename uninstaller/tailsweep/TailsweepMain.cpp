// Self-removal helper of the uninstaller: a console program without a window.
// Its removal work comes with the uninstaller; until then it starts and ends cleanly.
int wmain(int, wchar_t**) { return 0; }
