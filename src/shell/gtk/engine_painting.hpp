#pragma once
// How the engine paints the page. Where the machine has no GPU render node that this user may
// open, the engine's GL is the software rasterizer, and its GPU painting runs every paint through
// that rasterizer, which first compiles a shader program for each kind of drawing: the first
// screen's paint under the splash then stops the splash's frames for most of a second, and the
// rasterizer's buffers stay in the web process. There the engine paints on its CPU painting
// threads instead and composites the painted tiles as before. A machine with a GPU keeps the
// engine's own choice, and a choice given in the environment is kept as it is.

#include <filesystem>

namespace zuv::shell::gtk {

/** Whether `devices` (the DRI device folder) holds a render node ("renderD…") that may be opened.
 */
bool has_usable_render_node(const std::filesystem::path& devices);

/**
 * Asks the engine to paint on the CPU when `devices` holds no usable render node, unless the
 * environment already says how it paints. Call before the first web view starts its process,
 * while the program runs no other thread.
 */
void paint_on_cpu_without_gpu(const std::filesystem::path& devices = "/dev/dri");

} // namespace zuv::shell::gtk
