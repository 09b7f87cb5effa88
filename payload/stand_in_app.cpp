// A stand-in for the installed application ("lanyou.exe"): a Windows GUI
// program that the default application archive carries (as lanyou.exe and
// as Uninstall.exe) and that the tests start, find and end as the installer
// would start, find and end the real one.
//
//   lanyou.exe [--title=<text>] [--exit] [anything else, ignored]
//
// At start it creates one visible top-level window, titled <text> (GBK) or
// untitled, and then writes a record of how it was started: its whole command
// line (GetCommandLineA) on the first line and its current folder on the
// second, each ended by "\r\n". The record goes to the file named by the
// environment variable STAND_IN_RECORD, or to "stand_in_record.txt" in the
// program's own folder when that is not set. The record is written under a
// temporary name and then renamed, so a reader never sees half of it; once it
// exists, the window exists too.
//
// With --exit it ends at once after writing the record (exit code 0);
// otherwise it stays until its window is closed or the process is terminated.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kRecordVariable[] = "STAND_IN_RECORD";
constexpr char kDefaultRecordName[] = "stand_in_record.txt";
constexpr char kTitleOption[] = "--title=";
constexpr char kExitOption[] = "--exit";
constexpr char kWindowClass[] = "SetupStandInApp";

struct Options {
    std::string title;
    bool exitAtOnce = false;
};

Options ReadOptions() {
    Options options;
    for (int i = 1; i < __argc; ++i) {
        const char* argument = __argv[i];
        if (std::strncmp(argument, kTitleOption, sizeof kTitleOption - 1) == 0) {
            options.title = argument + sizeof kTitleOption - 1;
        } else if (std::strcmp(argument, kExitOption) == 0) {
            options.exitAtOnce = true;
        }
    }
    return options;
}

std::string RecordPath() {
    char path[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableA(kRecordVariable, path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) return path;
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string own = path;
    return own.substr(0, own.find_last_of('\\') + 1) + kDefaultRecordName;
}

bool WriteRecord(const std::string& path) {
    char folder[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    const std::string record = std::string(::GetCommandLineA()) + "\r\n" + folder + "\r\n";
    const std::string temporary = path + ".tmp";
    const HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == record.size() &&
           ::MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const Options options = ReadOptions();

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassA(&windowClass);
    const HWND window = ::CreateWindowExA(0, kWindowClass, options.title.c_str(), WS_OVERLAPPEDWINDOW,
                                          CW_USEDEFAULT, CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance,
                                          nullptr);
    if (!window) return 2;
    ::ShowWindow(window, show);

    if (!WriteRecord(RecordPath())) return 3;
    if (options.exitAtOnce) return 0;

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
