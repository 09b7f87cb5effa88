// Owners for Windows handles and allocations: one small template, one alias
// per kind of resource. The owner closes its resource on every way out of the
// scope that holds it; release() hands it over on purpose, reset() closes it
// early.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace setup {

// Which value holds nothing. Most handles are empty when null.
template <typename T>
struct NullIsEmpty {
    static T Empty() noexcept { return T(); }
    static bool Holds(T value) noexcept { return value != T(); }
};

// CreateFile and FindFirstFile fail with INVALID_HANDLE_VALUE rather than
// null, and it is not a constant expression; either value holds nothing.
struct InvalidValueIsEmpty {
    static HANDLE Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static bool Holds(HANDLE value) noexcept { return value != INVALID_HANDLE_VALUE && value != nullptr; }
};

// The resource type, the function that closes it, and which value holds nothing.
template <typename T, void (*Close)(T) noexcept, typename Emptiness = NullIsEmpty<T>>
class UniqueResource {
public:
    UniqueResource() noexcept = default;
    explicit UniqueResource(T value) noexcept : value_(value) {}
    ~UniqueResource() { reset(); }

    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    T get() const noexcept { return value_; }
    bool is_valid() const noexcept { return Emptiness::Holds(value_); }
    explicit operator bool() const noexcept { return is_valid(); }

    // Closes the held resource (if any) and takes `value` instead.
    void reset(T value = Emptiness::Empty()) noexcept {
        T old = std::exchange(value_, value);
        if (Emptiness::Holds(old)) Close(old);
    }

    // Gives up ownership without closing.
    T release() noexcept { return std::exchange(value_, Emptiness::Empty()); }

    // For APIs that return a resource through a pointer argument.
    T* put() noexcept {
        reset();
        return &value_;
    }

private:
    T value_ = Emptiness::Empty();
};

namespace detail {
inline void CloseRegKey(HKEY key) noexcept { ::RegCloseKey(key); }
inline void FreeGlobal(HGLOBAL block) noexcept { ::GlobalFree(block); }
inline void DeleteGdiObject(HGDIOBJ object) noexcept { ::DeleteObject(object); }
inline void FreeLibraryModule(HMODULE module) noexcept { ::FreeLibrary(module); }
inline void CloseFind(HANDLE find) noexcept { ::FindClose(find); }
inline void CloseKernelHandle(HANDLE handle) noexcept { ::CloseHandle(handle); }
inline void DestroyWindowHandle(HWND window) noexcept { ::DestroyWindow(window); }
inline void DestroyIconHandle(HICON icon) noexcept { ::DestroyIcon(icon); }
inline void DeleteMemoryDc(HDC dc) noexcept { ::DeleteDC(dc); }
}  // namespace detail

// A kernel handle whose invalid value is null (processes, threads, events, mappings).
using UniqueHandle = UniqueResource<HANDLE, detail::CloseKernelHandle>;
// Handles whose failure value is INVALID_HANDLE_VALUE (CreateFile, FindFirstFile).
using UniqueFile = UniqueResource<HANDLE, detail::CloseKernelHandle, InvalidValueIsEmpty>;
using UniqueFindHandle = UniqueResource<HANDLE, detail::CloseFind, InvalidValueIsEmpty>;

using UniqueRegKey = UniqueResource<HKEY, detail::CloseRegKey>;
using UniqueGlobal = UniqueResource<HGLOBAL, detail::FreeGlobal>;
using UniqueGdiObject = UniqueResource<HGDIOBJ, detail::DeleteGdiObject>;
using UniqueModule = UniqueResource<HMODULE, detail::FreeLibraryModule>;
using UniqueWindow = UniqueResource<HWND, detail::DestroyWindowHandle>;
using UniqueIcon = UniqueResource<HICON, detail::DestroyIconHandle>;
// A DC of CreateCompatibleDC (not one of GetDC, which is released instead).
using UniqueMemoryDc = UniqueResource<HDC, detail::DeleteMemoryDc>;

namespace detail {
template <typename T>
inline void FreeCoTaskMemory(T* block) noexcept { ::CoTaskMemFree(block); }
template <typename T>
inline void ReleaseComObject(T* object) noexcept { object->Release(); }
}  // namespace detail

// A block of the COM task allocator (a shell item ID list, for instance).
template <typename T>
using UniqueCoTaskMemory = UniqueResource<T*, detail::FreeCoTaskMemory<T>>;

// A COM interface pointer; put() serves CoCreateInstance and QueryInterface
// (through reinterpret_cast<void**>).
template <typename T>
using UniqueComPtr = UniqueResource<T*, detail::ReleaseComObject<T>>;

// Runs a clean-up that has no handle type when the scope ends.
template <typename Fn>
class ScopeExit {
public:
    explicit ScopeExit(Fn fn) noexcept : fn_(std::move(fn)) {}
    ~ScopeExit() {
        if (active_) fn_();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    void dismiss() noexcept { active_ = false; }

private:
    Fn fn_;
    bool active_ = true;
};

// COM on this thread for the owner's lifetime (CoInitialize / CoUninitialize).
class ComInit {
public:
    ComInit() noexcept : ok_(SUCCEEDED(::CoInitialize(nullptr))) {}
    ~ComInit() {
        if (ok_) ::CoUninitialize();
    }
    ComInit(const ComInit&) = delete;
    ComInit& operator=(const ComInit&) = delete;
    bool ok() const noexcept { return ok_; }

private:
    bool ok_;
};

}  // namespace setup
