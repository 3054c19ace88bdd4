// Renders a screen as the route table shows it: language, query cache and translated texts.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { LanguageProvider } from "../i18n/language-context";

export function renderScreen(screen: ReactNode) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <LanguageProvider>
      <QueryClientProvider client={client}>{screen}</QueryClientProvider>
    </LanguageProvider>,
  );
}
