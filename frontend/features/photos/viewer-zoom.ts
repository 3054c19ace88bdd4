// The full-window viewer's zoom and panning, as plain state changes.

const MIN_ZOOM = 1;
const MAX_ZOOM = 5;
export const BUTTON_STEP = 0.5;
const WHEEL_STEP = 0.1;

export interface Point {
  x: number;
  y: number;
}

export interface ViewerState {
  zoom: number;
  offset: Point;
  /** The mouse position minus the offset when the drag began; null when not dragging. */
  grab: Point | null;
}

export const OPENED: ViewerState = { zoom: MIN_ZOOM, offset: { x: 0, y: 0 }, grab: null };

// Steps of 0.1 would otherwise drift (1.1 + 0.1 + … is not 1.3 in binary).
const tenths = (n: number) => Math.round(n * 10) / 10;

export function zoomBy(state: ViewerState, step: number): ViewerState {
  const zoom = Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, tenths(state.zoom + step)));
  return { ...state, zoom };
}

/** A wheel step up (negative delta) enlarges, down reduces. */
export function wheel(state: ViewerState, deltaY: number): ViewerState {
  if (deltaY === 0) return state;
  return zoomBy(state, deltaY < 0 ? WHEEL_STEP : -WHEEL_STEP);
}

/** Pressing starts a drag only above zoom 1. */
export function press(state: ViewerState, mouse: Point): ViewerState {
  if (state.zoom <= MIN_ZOOM) return state;
  return { ...state, grab: { x: mouse.x - state.offset.x, y: mouse.y - state.offset.y } };
}

export function move(state: ViewerState, mouse: Point): ViewerState {
  if (!state.grab) return state;
  return { ...state, offset: { x: mouse.x - state.grab.x, y: mouse.y - state.grab.y } };
}

export function release(state: ViewerState): ViewerState {
  return state.grab ? { ...state, grab: null } : state;
}

export const canZoomOut = (s: ViewerState) => s.zoom > MIN_ZOOM;

export const canReset = (s: ViewerState) =>
  s.zoom !== MIN_ZOOM || s.offset.x !== 0 || s.offset.y !== 0;

/** The offset is applied inside the scaling: on screen the image moves offset × zoom. */
export const transformOf = (s: ViewerState) =>
  `scale(${s.zoom}) translate(${s.offset.x}px, ${s.offset.y}px)`;
