// While a layer is open: a pointer press that lands outside every one of its parts (trigger and
// layer) runs the close step. Listened for on the document in the capture phase, so no handler
// inside the page can hide the press from it. Answers the function that stops listening.

export function closeOnOutsidePointer(parts: () => ReadonlyArray<Element | null>, close: () => void): () => void {
  const onPointerDown = (event: PointerEvent) => {
    const target = event.target;
    if (!(target instanceof Node)) return;
    if (parts().some((part) => part?.contains(target))) return;
    close();
  };
  document.addEventListener('pointerdown', onPointerDown, true);
  return () => document.removeEventListener('pointerdown', onPointerDown, true);
}
