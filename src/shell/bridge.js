// The desktop shell's page-side API, injected at document start into the main frame of the
// application's own pages. The shell replaces the key placeholder with this process's key;
// the shell refuses every message without it.
(function () {
  'use strict';
  const INVOKE_KEY = '__ZUV_INVOKE_KEY__';
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zuv;
  if (!handler || window.top !== window) {
    return;
  }
  const post = handler.postMessage.bind(handler);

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

  function listen(event, handlerFn) {
    return call('plugin:event|listen', { event: String(event) }).then((id) => {
      listeners.set(id, { event: String(event), handler: handlerFn });
      return () => unlisten(event, id);
    });
  }

  function unlisten(event, id) {
    listeners.delete(id);
    return call('plugin:event|unlisten', { event: String(event), id }).then(() => undefined);
  }

  function deliver(id, event, payload) {
    const entry = listeners.get(id);
    if (entry && entry.event === event) {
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

  Object.defineProperty(window, '__ZUV_SHELL_DELIVER__', {
    value: deliver,
    writable: false,
    configurable: false,
  });
  Object.defineProperty(window, '__ZUV_SHELL__', {
    value: Object.freeze({ invoke: call, listen, unlisten, window: currentWindow }),
    writable: false,
    configurable: false,
  });
})();
