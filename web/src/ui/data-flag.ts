// A boolean option of a widget becomes a data attribute that is present only while the option
// holds; styles test its presence, never its value.

export function dataFlag(on: boolean | undefined): '' | undefined {
  return on ? '' : undefined;
}
