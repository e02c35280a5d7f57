/* hold_file.exe PATH MILLISECONDS
 *
 * Holds a file open as a virus scanner or an editor does, sharing reading
 * and writing but not its deletion or renaming, for the given time; prints
 * "held" once the file is open. For the test of the updater under Wine. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 3) {
        fputs("usage: hold_file PATH MILLISECONDS\n", stderr);
        return 2;
    }
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "cannot open: error %lu\n", GetLastError());
        return 1;
    }
    puts("held");
    fflush(stdout);
    Sleep((DWORD)wcstoul(argv[2], NULL, 10));
    CloseHandle(file);
    return 0;
}
