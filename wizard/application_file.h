// The installed application's program file: the process a reinstall ends, the
// program the finish page starts and the shortcuts point at, one of the files
// a reinstall clears away. Its name is written here only.
#pragma once

#include <array>
#include <cstddef>

namespace setup::wizard {

inline constexpr char ApplicationFileName[] = "lanyou.exe";

namespace detail {
template <std::size_t N>
constexpr std::array<char, N + 1> BackslashThen(const char (&name)[N]) {
    std::array<char, N + 1> suffix{'\\'};
    for (std::size_t i = 0; i < N; ++i) suffix[i + 1] = name[i];
    return suffix;
}
}  // namespace detail

// "\lanyou.exe": the program's path is InstallDir followed by this.
inline constexpr std::array ApplicationSuffixText = detail::BackslashThen(ApplicationFileName);
inline constexpr const char* ApplicationSuffix = ApplicationSuffixText.data();

}  // namespace setup::wizard
