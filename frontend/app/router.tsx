import type { ComponentType } from "react";
import { createHashRouter, Outlet, redirect, useLoaderData, type RouteObject } from "react-router";
import { RouteErrorScreen } from "./route-error-screen";
import {
  landingPath,
  lazyScreenPaths,
  type LazyScreenPath,
} from "../shared/lib/routes/route-paths";

export interface ScreenModule {
  default: ComponentType;
}

/** The screens behind the route table; the application's entry point supplies them. */
export interface ScreenTable {
  /** Around every route, the landing page included; shows the route through its `<Outlet/>`. */
  root?: ComponentType;
  /** Bundled with the main module: it is the first screen shown, alone. */
  landing: ComponentType;
  /** The frame around every other screen (it shows the screen through its `<Outlet/>`): loaded
   * with the first of them, so the landing page never waits for it. */
  layout: () => Promise<ScreenModule>;
  /** Each loaded once, on its first visit. */
  screens: Record<LazyScreenPath, () => Promise<ScreenModule>>;
}

export function NotFound() {
  return <p>Not Found</p>;
}

// Nothing to show while the first screen module loads; the splash covers start-up.
function NothingYet() {
  return null;
}

/**
 * Loads a screen's module once. Unlike the router's own `lazy`, which keeps a failed load for
 * good, a failure is forgotten, so "Retry" on the error screen asks for the module again.
 */
function loadOnce(load: () => Promise<ScreenModule>): () => Promise<ScreenModule> {
  let pending: Promise<ScreenModule> | undefined;
  return () => {
    pending ??= load().catch((error: unknown) => {
      pending = undefined;
      throw error;
    });
    return pending;
  };
}

// Renders the screen module that the route's loader brought.
function LoadedScreen() {
  const { default: Screen } = useLoaderData<ScreenModule>();
  return <Screen />;
}

export function appRoutes(table: ScreenTable): RouteObject[] {
  const lazyRoutes: RouteObject[] = lazyScreenPaths.map((path) => ({
    path: path.slice(1),
    loader: loadOnce(table.screens[path]),
    Component: LoadedScreen,
  }));
  return [
    {
      path: "/",
      Component: table.root ?? Outlet,
      ErrorBoundary: RouteErrorScreen,
      HydrateFallback: NothingYet,
      // Route matching ignores case (the router's default, relied upon here).
      children: [
        { index: true, loader: () => redirect(landingPath) },
        { path: landingPath.slice(1), Component: table.landing },
        {
          // No path of its own: the frame's module loads beside the screen's, not before it.
          id: "frame",
          loader: loadOnce(table.layout),
          Component: LoadedScreen,
          children: [...lazyRoutes, { path: "*", Component: NotFound }],
        },
      ],
    },
  ];
}

/** Hash routing: a reload never asks the host for a deep path. */
export function createAppRouter(table: ScreenTable) {
  return createHashRouter(appRoutes(table));
}

export type AppRouter = ReturnType<typeof createAppRouter>;
