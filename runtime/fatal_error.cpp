#include "runtime/fatal_error.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace setup::runtime {

void RaiseFatalError(const char* message, int errorCode) {
    std::string text = "运行时出错!";
    if (errorCode != 0) text += "\r\n错误代码：" + std::to_string(errorCode);
    if (message && *message) text += std::string("\r\n错误信息：") + message;
    ::MessageBoxA(nullptr, text.c_str(), "错误", MB_OK | MB_ICONERROR);
    ::ExitProcess(static_cast<UINT>(-1));
}

void RaiseAllocationFailure(std::size_t size) {
    char message[64];
    std::snprintf(message, sizeof message, kFatalAllocationFormat, static_cast<int>(size));
    RaiseFatalError(message);
}

}  // namespace setup::runtime
