#pragma once
// The C++20 coroutine library types the engine's routines use. A C++ library that still has them
// only under their draft name (<experimental/coroutine>) gets that one, under the same names here.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace engine::coro {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
#endif

} // namespace engine::coro
