/*
 * Looks up each per-DPI call of user32 by name once, in a function-local static, the first time it
 * is needed. Where the call is absent, each function falls back to an older call: the device
 * context's pixels per inch, the frame adjustment without DPI, or the 96-dpi metric scaled by
 * MulDiv.
 */
#include "views/win32/Dpi.h"

namespace pilkor::win32 {

namespace {

template <class Function>
Function User32(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiCall = int(WINAPI*)(int, UINT);

}  // namespace

int DpiOf(HWND hwnd) {
    static const auto call = User32<GetDpiForWindowCall>("GetDpiForWindow");
    if (call) {
        // A zero answer, as for a handle that is no window, falls through to the device context.
        if (const UINT dpi = call(hwnd)) return static_cast<int>(dpi);
    }
    HDC dc = GetDC(hwnd);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(hwnd, dc);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

RECT OuterRect(RECT client, DWORD style, DWORD exStyle, int dpi) {
    static const auto call = User32<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
    // Also used when the DPI call exists but fails.
    if (!call || !call(&client, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&client, style, FALSE, exStyle);
    return client;
}

int SystemMetric(int index, int dpi) {
    static const auto call = User32<GetSystemMetricsForDpiCall>("GetSystemMetricsForDpi");
    if (call) return call(index, static_cast<UINT>(dpi));
    // For example, a 16-pixel metric at 144 dpi becomes 16 × 144 / 96 = 24.
    return MulDiv(GetSystemMetrics(index), dpi, USER_DEFAULT_SCREEN_DPI);
}

}  // namespace pilkor::win32
