// Fatal run-time errors: the program cannot go on. The process ends with exit
// code -1 after a box with the caption "错误" and the error icon whose text
// begins with "运行时出错!"; no exit callback runs and no event reaches a
// handler afterwards.
#pragma once

#include <cstddef>

namespace setup::runtime {

// Message texts of the fatal errors (GBK).
inline constexpr char kFatalNoSuchWindow[] = "指定窗口或窗口组件不存在或尚未载入";
inline constexpr char kFatalBadPageData[] = "载入窗口模板数据段出错!";
inline constexpr char kFatalStartWindow[] = "载入启动窗口失败";
inline constexpr char kFatalAllocationFormat[] = "分配 %d 字节内存失败!";

// Ends the process as described above. `message` may be null.
[[noreturn]] void RaiseFatalError(const char* message, int errorCode = 0);

// The fatal error for an allocation of `size` bytes that failed.
[[noreturn]] void RaiseAllocationFailure(std::size_t size);

}  // namespace setup::runtime
