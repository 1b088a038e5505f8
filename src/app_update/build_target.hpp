#pragma once
// The system and machine this program was built for, as release manifests name them.

namespace zuv::app_update {

inline constexpr char target_system[] = "linux";

#if defined(__x86_64__)
inline constexpr char target_arch[] = "x86_64";
#elif defined(__aarch64__)
inline constexpr char target_arch[] = "aarch64";
#elif defined(__i386__)
inline constexpr char target_arch[] = "i686";
#elif defined(__arm__)
inline constexpr char target_arch[] = "armv7";
#else
#error "unknown machine: name it as release manifests do"
#endif

} // namespace zuv::app_update
