/*
 * Keeps one idle inhibitor on a Wayland surface. Opening binds the compositor's manager over a
 * private event queue and fills the single static record; holding creates or destroys an inhibitor
 * from that manager; closing undoes both. A non-null manager means open and a non-null inhibitor
 * means held, so holding or closing without a manager does nothing. The record borrows the display
 * and surface, which must outlive it.
 */
#include "platform/wayland_idle.h"

#include <wayland-client.h>

#include <cstring>

#include "idle-inhibit-unstable-v1-client-protocol.h"

namespace {

struct WaylandIdle {
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  // The manager's and the inhibitor's proxies come on a queue of their own, so SDL's dispatch of
  // its own queue never sees them (neither sends any event).
  wl_event_queue* queue = nullptr;
  zwp_idle_inhibit_manager_v1* manager = nullptr;
  zwp_idle_inhibitor_v1* inhibitor = nullptr;
};

WaylandIdle idle;

void take_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* manager = static_cast<zwp_idle_inhibit_manager_v1**>(data);
  // Runs inside the roundtrip of open_wayland_idle, with data pointing at its local manager; the
  // null test keeps a second matching global from replacing the first proxy.
  if (*manager == nullptr && std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
    *manager = static_cast<zwp_idle_inhibit_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
}

// Must exist even though it does nothing: libwayland aborts when an event meets a null listener
// entry.
void drop_global(void*, wl_registry*, uint32_t) {}

const wl_registry_listener REGISTRY_LISTENER{take_global, drop_global};

}  // namespace

bool open_wayland_idle(wl_display* display, wl_surface* surface) {
  close_wayland_idle();
  if (display == nullptr || surface == nullptr) return false;
  wl_event_queue* queue = wl_display_create_queue(display);
  // Through the wrapper the registry is born on the private queue, so no other dispatch can take
  // its first events.
  auto* on_queue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (queue == nullptr || on_queue == nullptr) {
    if (on_queue != nullptr) wl_proxy_wrapper_destroy(on_queue);
    if (queue != nullptr) wl_event_queue_destroy(queue);
    return false;
  }
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(on_queue), queue);
  wl_registry* registry = wl_display_get_registry(on_queue);
  wl_proxy_wrapper_destroy(on_queue);
  zwp_idle_inhibit_manager_v1* manager = nullptr;
  if (registry != nullptr) {
    wl_registry_add_listener(registry, &REGISTRY_LISTENER, &manager);
    // Blocks until the compositor has announced its globals, so a manager still null afterwards is
    // not offered.
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
  }
  if (manager == nullptr) {
    wl_event_queue_destroy(queue);
    return false;
  }
  idle = {display, surface, queue, manager, nullptr};
  return true;
}

bool wayland_idle_open() { return idle.manager != nullptr; }

void hold_wayland_idle(bool hold) {
  // Asking for the state already held sends nothing, so repeated calls cannot stack inhibitors.
  if (idle.manager == nullptr || hold == (idle.inhibitor != nullptr)) return;
  if (hold) {
    idle.inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(idle.manager, idle.surface);
  } else {
    zwp_idle_inhibitor_v1_destroy(idle.inhibitor);
    idle.inhibitor = nullptr;
  }
  // Requests wait in the client's buffer until flushed.
  wl_display_flush(idle.display);
}

void close_wayland_idle() {
  if (idle.manager == nullptr) return;
  // Inhibitor, manager, queue: proxies go before the queue they belong to.
  hold_wayland_idle(false);
  zwp_idle_inhibit_manager_v1_destroy(idle.manager);
  wl_display_flush(idle.display);
  wl_event_queue_destroy(idle.queue);
  idle = {};
}
