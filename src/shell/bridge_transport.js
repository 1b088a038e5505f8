// The transport under the desktop shell's page-side API (bridge.js). The shell's message
// handler lives in a script world of the shell's own, and the shell injects this script into
// that world in the top frame of the application's pages alone: no other frame, and no script of
// the page's own world, finds the handler. The script hands the page's world one end of a message
// channel, over which bridge.js sends its messages and receives the shell's replies and events.
// A reply is posted once the handler's promise settles, which can come after an event the shell
// gave later; bridge.js keeps such an event until it knows the listener.
(function () {
  'use strict';
  const PORT_MARKER = 'zuv-shell-bridge-port';
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zuv;
  if (!handler || window.top !== window) {
    return;
  }
  const post = handler.postMessage.bind(handler);
  const channel = new MessageChannel();
  channel.port1.onmessage = (event) => {
    const call = event.data;
    if (!call || typeof call.id !== 'number' || typeof call.text !== 'string') {
      return;
    }
    post(call.text).then(
      (reply) => channel.port1.postMessage({ id: call.id, reply }),
      (error) => channel.port1.postMessage({ id: call.id, error: String(error) }),
    );
  };
  // The shell delivers an event by calling this in the transport's world.
  Object.defineProperty(window, '__ZUV_BRIDGE_DELIVER__', {
    value: (id, event, payload) => channel.port1.postMessage({ deliver: { id, event, payload } }),
    writable: false,
    configurable: false,
  });
  // To this frame's own window, where bridge.js takes the port.
  window.postMessage(PORT_MARKER, '*', [channel.port2]);
})();
