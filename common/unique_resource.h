// Owners for Windows handles and allocations: one small template, one alias
// per kind of resource. The owner closes its resource on every way out of the
// scope that holds it; release() hands it over on purpose, reset() closes it
// early.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace setup {

// Traits: the resource type, its invalid value and the function that closes it.
template <typename T, typename CloseFn, CloseFn Close, T Invalid = T()>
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
    bool is_valid() const noexcept { return value_ != Invalid; }
    explicit operator bool() const noexcept { return is_valid(); }

    // Closes the held resource (if any) and takes `value` instead.
    void reset(T value = Invalid) noexcept {
        T old = std::exchange(value_, value);
        if (old != Invalid) Close(old);
    }

    // Gives up ownership without closing.
    T release() noexcept { return std::exchange(value_, Invalid); }

    // For APIs that return a resource through a pointer argument.
    T* put() noexcept {
        reset();
        return &value_;
    }

private:
    T value_ = Invalid;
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
}  // namespace detail

// A kernel handle whose invalid value is null (processes, threads, events, mappings).
using UniqueHandle = UniqueResource<HANDLE, void (*)(HANDLE) noexcept, detail::CloseKernelHandle>;

// Handles whose failure value is INVALID_HANDLE_VALUE rather than null
// (CreateFile, FindFirstFile). INVALID_HANDLE_VALUE is not a constant
// expression, so these owners have a template of their own.
template <void (*Close)(HANDLE) noexcept>
class UniqueInvalidValueHandle {
public:
    UniqueInvalidValueHandle() noexcept = default;
    explicit UniqueInvalidValueHandle(HANDLE handle) noexcept : handle_(handle) {}
    ~UniqueInvalidValueHandle() { reset(); }
    UniqueInvalidValueHandle(const UniqueInvalidValueHandle&) = delete;
    UniqueInvalidValueHandle& operator=(const UniqueInvalidValueHandle&) = delete;
    UniqueInvalidValueHandle(UniqueInvalidValueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueInvalidValueHandle& operator=(UniqueInvalidValueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    HANDLE get() const noexcept { return handle_; }
    bool is_valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    explicit operator bool() const noexcept { return is_valid(); }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE) noexcept {
        HANDLE old = std::exchange(handle_, handle);
        if (old != INVALID_HANDLE_VALUE && old != nullptr) Close(old);
    }
    HANDLE release() noexcept { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

using UniqueFile = UniqueInvalidValueHandle<detail::CloseKernelHandle>;
using UniqueFindHandle = UniqueInvalidValueHandle<detail::CloseFind>;

using UniqueRegKey = UniqueResource<HKEY, void (*)(HKEY) noexcept, detail::CloseRegKey>;
using UniqueGlobal = UniqueResource<HGLOBAL, void (*)(HGLOBAL) noexcept, detail::FreeGlobal>;
using UniqueGdiObject = UniqueResource<HGDIOBJ, void (*)(HGDIOBJ) noexcept, detail::DeleteGdiObject>;
using UniqueModule = UniqueResource<HMODULE, void (*)(HMODULE) noexcept, detail::FreeLibraryModule>;
using UniqueWindow = UniqueResource<HWND, void (*)(HWND) noexcept, detail::DestroyWindowHandle>;
using UniqueIcon = UniqueResource<HICON, void (*)(HICON) noexcept, detail::DestroyIconHandle>;

namespace detail {
template <typename T>
inline void FreeCoTaskMemory(T* block) noexcept { ::CoTaskMemFree(block); }
template <typename T>
inline void ReleaseComObject(T* object) noexcept { object->Release(); }
}  // namespace detail

// A block of the COM task allocator (a shell item ID list, for instance).
template <typename T>
using UniqueCoTaskMemory = UniqueResource<T*, void (*)(T*) noexcept, detail::FreeCoTaskMemory<T>>;

// A COM interface pointer; put() serves CoCreateInstance and QueryInterface
// (through reinterpret_cast<void**>).
template <typename T>
using UniqueComPtr = UniqueResource<T*, void (*)(T*) noexcept, detail::ReleaseComObject<T>>;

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
