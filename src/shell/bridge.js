// The desktop shell's page-side API, injected at document start into the main frame of the
// application's own pages. The shell replaces the key placeholder with this process's key;
// the shell refuses every message without it. Messages, replies and events go through the
// transport that the shell runs in a script world of its own (bridge_transport.js): a call is
// handed to it at once in an event at this window, and it sends this window one end of a message
// channel for the replies and events. Should no transport take a call, the call goes over that
// channel, and calls made before its end has arrived wait for it.
(function () {
  'use strict';
  const INVOKE_KEY = '__ZUV_INVOKE_KEY__';
  const PORT_MARKER = 'zuv-shell-bridge-port';
  const CALL_EVENT = 'zuv-shell-bridge-call';
  if (window.top !== window) {
    return;
  }

  const waiting = new Map(); // call id -> the promise's settlers
  const queued = [];
  let nextCall = 1;
  let port = null;

  function takePort(event) {
    if (port || event.source !== window || event.data !== PORT_MARKER || event.ports.length !== 1) {
      return;
    }
    event.stopImmediatePropagation();
    window.removeEventListener('message', takePort, true);
    port = event.ports[0];
    port.onmessage = (message) => {
      const { id, reply, error, deliver: event } = message.data || {};
      if (event) {
        deliver(event.id, event.event, event.payload);
        return;
      }
      const settlers = waiting.get(id);
      if (!settlers) {
        return;
      }
      waiting.delete(id);
      if (typeof reply === 'string') {
        settlers.resolve(reply);
      } else {
        settlers.reject(error);
      }
    };
    for (const message of queued.splice(0)) {
      port.postMessage(message);
    }
  }
  window.addEventListener('message', takePort, true);

  // Hands the call to the transport at once, in an event it takes while this script runs; false
  // when no transport took it.
  function handOver(message) {
    const detail = `${message.id} ${message.text}`;
    const event = new CustomEvent(CALL_EVENT, { detail, cancelable: true });
    return !window.dispatchEvent(event);
  }

  function post(text) {
    return new Promise((resolve, reject) => {
      const message = { id: nextCall++, text };
      waiting.set(message.id, { resolve, reject });
      if (handOver(message)) {
        return;
      }
      if (port) {
        port.postMessage(message);
      } else {
        queued.push(message);
      }
    });
  }

  function call(cmd, args) {
    let text;
    try {
      text = JSON.stringify(args === undefined ? {} : args);
    } catch (error) {
      return Promise.reject(String(error));
    }
    const message = JSON.stringify({ key: INVOKE_KEY, cmd: String(cmd), args: text });
    return post(message).then((reply) => {
      const envelope = JSON.parse(reply);
      if (envelope.ok) {
        return envelope.value;
      }
      throw envelope.error;
    });
  }

  // Listeners by id; the shell knows which events this window listens to.
  const listeners = new Map();

  // Events for a listener whose id the page has not heard yet: the shell may give one right
  // after its answer to the listen call, and the answer can reach this world after the event.
  // They are kept only while a listen call awaits its answer.
  const early = new Map(); // listener id -> the events, in order
  let unanswered = 0;

  function listen(event, handlerFn) {
    unanswered += 1;
    const answered = () => {
      unanswered -= 1;
      if (unanswered === 0) {
        early.clear();
      }
    };
    return call('plugin:event|listen', { event: String(event) }).then(
      (id) => {
        listeners.set(id, { event: String(event), handler: handlerFn });
        const waiting = early.get(id) || [];
        early.delete(id);
        answered();
        for (const given of waiting) {
          deliver(id, given.event, given.payload);
        }
        return () => unlisten(event, id);
      },
      (error) => {
        answered();
        throw error;
      },
    );
  }

  function unlisten(event, id) {
    listeners.delete(id);
    return call('plugin:event|unlisten', { event: String(event), id }).then(() => undefined);
  }

  function deliver(id, event, payload) {
    const entry = listeners.get(id);
    if (!entry) {
      if (unanswered === 0) {
        return;
      }
      if (!early.has(id)) {
        early.set(id, []);
      }
      early.get(id).push({ event, payload });
      return;
    }
    if (entry.event === event) {
      entry.handler({ event, id, payload });
    }
  }

  const currentWindow = Object.freeze({
    close: () => call('plugin:window|close', {}).then(() => undefined),
    minimize: () => call('plugin:window|minimize', {}).then(() => undefined),
    startDragging: () => call('plugin:window|start_dragging', {}).then(() => undefined),
    toggleMaximize: () => call('plugin:window|internal_toggle_maximize', {}).then(() => undefined),
  });

  // Drag regions: a primary press inside an element marked data-zuv-drag-region moves the
  // window, a double press toggles its maximized state; "deep" extends the region to the
  // element's descendants, except interactive ones.
  const INTERACTIVE_TAGS = new Set(['A', 'BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'LABEL', 'SUMMARY']);
  const INTERACTIVE_ROLES = new Set([
    'button', 'link', 'menuitem', 'tab', 'checkbox', 'radio', 'switch', 'option',
  ]);

  function isInteractive(element) {
    if (INTERACTIVE_TAGS.has(element.tagName) || element.isContentEditable) {
      return true;
    }
    const tabIndex = element.getAttribute('tabindex');
    if (tabIndex !== null && tabIndex !== '-1') {
      return true;
    }
    const role = element.getAttribute('role');
    return role !== null && INTERACTIVE_ROLES.has(role);
  }

  function inDragRegion(target) {
    for (let element = target; element && element.nodeType === 1; element = element.parentElement) {
      const region = element.getAttribute('data-zuv-drag-region');
      if (region !== null) {
        return element === target || region === 'deep';
      }
      if (isInteractive(element)) {
        return false;
      }
    }
    return false;
  }

  document.addEventListener('mousedown', (event) => {
    if (event.button !== 0 || !inDragRegion(event.target)) {
      return;
    }
    event.preventDefault();
    if (event.detail === 2) {
      currentWindow.toggleMaximize().catch(() => {});
    } else {
      currentWindow.startDragging().catch(() => {});
    }
  });

  Object.defineProperty(window, '__ZUV_SHELL__', {
    value: Object.freeze({ invoke: call, listen, unlisten, window: currentWindow }),
    writable: false,
    configurable: false,
  });
})();
