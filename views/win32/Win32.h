#pragma once
// The Windows headers as the view includes them: wide calls, and without the
// MessageBox macro, which would rename the dialogs' own MessageBox.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#ifdef MessageBox
#undef MessageBox
#endif
