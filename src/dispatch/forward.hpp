#pragma once
// Names of the dispatcher's types for headers that only pass them on.

namespace zuv::dispatch {

class CommandBindings;
class Dispatcher;

} // namespace zuv::dispatch
