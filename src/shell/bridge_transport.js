// The transport under the desktop shell's page-side API (bridge.js). The shell's message
// handler lives in a script world of the shell's own, and the shell injects this script into
// that world in the top frame of the application's pages alone: no other frame, and no script of
// the page's own world, finds the handler. bridge.js hands it each message in an event at the
// window, and the script hands the page's world one end of a message channel, over which
// bridge.js receives the shell's replies and events (and could send its messages too).
// A reply is posted once the handler's promise settles, which can come after an event the shell
// gave later; bridge.js keeps such an event until it knows the listener.
(function () {
  'use strict';
  const PORT_MARKER = 'zuv-shell-bridge-port';
  const CALL_EVENT = 'zuv-shell-bridge-call';
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zuv;
  if (!handler || window.top !== window) {
    return;
  }
  const post = handler.postMessage.bind(handler);
  const channel = new MessageChannel();
  function send(call) {
    if (!call || typeof call.id !== 'number' || typeof call.text !== 'string') {
      return false;
    }
    post(call.text).then(
      (reply) => channel.port1.postMessage({ id: call.id, reply }),
      (error) => channel.port1.postMessage({ id: call.id, error: String(error) }),
    );
    return true;
  }
  channel.port1.onmessage = (event) => {
    send(event.data);
  };
  // A call handed over in an event at this window, taken while the page's script still runs: a
  // message on the port reaches this world only in a later task, after whatever long task the
  // page runs then (at start, the rest of the interface's own set-up). The listener is the
  // window's first (no page script runs before this one), and no other listener sees the event.
  window.addEventListener(
    CALL_EVENT,
    (event) => {
      const detail = typeof event.detail === 'string' ? event.detail : '';
      const space = detail.indexOf(' ');
      if (space <= 0) {
        return;
      }
      event.stopImmediatePropagation();
      if (send({ id: Number(detail.slice(0, space)), text: detail.slice(space + 1) })) {
        event.preventDefault();
      }
    },
    true,
  );
  // The shell delivers an event by calling this in the transport's world.
  Object.defineProperty(window, '__ZUV_BRIDGE_DELIVER__', {
    value: (id, event, payload) => channel.port1.postMessage({ deliver: { id, event, payload } }),
    writable: false,
    configurable: false,
  });
  // To this frame's own window, where bridge.js takes the port.
  window.postMessage(PORT_MARKER, '*', [channel.port2]);
})();
