/*
 * Defines COM-style result codes and the sign tests that sort them.
 */
#pragma once

#include <cstdint>

// Result of an interface operation: 0 success, negative values failures.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
// Positive, so SUCCEEDED accepts it too.
inline constexpr HRESULT S_FALSE = 1;
// The set top bit makes the cast value negative, here -2147467259, which FAILED relies on.
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }
