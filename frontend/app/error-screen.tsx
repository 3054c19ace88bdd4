import {
  BookOpen,
  House,
  Mail,
  MessageCircle,
  RotateCw,
  Send,
  type LucideIcon,
} from "lucide-react";
import { settings } from "../shared/lib/settings/app-settings";
import { errorHeading, errorMessageOf } from "./error-heading";
import { openLink } from "../shared/lib/bridge/open-link";
import { SpinningLogo } from "./spinning-logo";

export interface ErrorScreenProps {
  error: unknown;
  /** The component stack in which the error arose, when React reported one. */
  componentStack?: string;
  /** Renders the failed part again. */
  onRetry: () => void;
  /** Goes to one of the application's routes ("/", "/sermons"). */
  onNavigate: (path: string) => void;
}

function ScreenButton({
  icon: Icon,
  label,
  onClick,
}: {
  icon: LucideIcon;
  label: string;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="inline-flex cursor-pointer items-center gap-2 rounded-[8px] border-0 bg-white px-[15px] py-[10px] font-medium text-[#2E7D32] transition-transform active:scale-95"
    >
      <Icon aria-hidden="true" size={18} />
      {label}
    </button>
  );
}

/** What the user sees when rendering fails, at the router or above everything. */
export function ErrorScreen({ error, componentStack, onRetry, onNavigate }: ErrorScreenProps) {
  const message = errorMessageOf(error);
  const contacts = settings();
  return (
    <div
      role="alert"
      className="flex min-h-screen w-full flex-col items-center justify-center bg-linear-to-b from-loader-top to-loader-bottom px-5 text-center font-sans text-white"
    >
      <SpinningLogo size={80} className="mb-5" />
      <h1 className="mb-[10px] text-[1.5rem]">{errorHeading(message)}</h1>
      <p className="max-w-[600px] break-words whitespace-pre-wrap text-amber-400">{message}</p>
      {componentStack ? (
        <pre className="mt-2 max-w-full overflow-auto text-left text-xs whitespace-pre-wrap">
          {componentStack}
        </pre>
      ) : null}
      <div className="mt-5 flex flex-wrap justify-center gap-3">
        <ScreenButton icon={RotateCw} label="Retry" onClick={onRetry} />
        <ScreenButton icon={House} label="Home Page" onClick={() => onNavigate("/")} />
        <ScreenButton icon={BookOpen} label="Sermons Page" onClick={() => onNavigate("/sermons")} />
      </div>
      <div className="mt-10 flex flex-wrap justify-center gap-3">
        <ScreenButton
          icon={Mail}
          label="Email Developer"
          onClick={() => void openLink(`mailto:${contacts.developerEmail}`)}
        />
        <ScreenButton
          icon={Send}
          label="Telegram"
          onClick={() => void openLink(contacts.developerTelegram)}
        />
        <ScreenButton
          icon={MessageCircle}
          label="WhatsApp"
          onClick={() => void openLink(contacts.developerWhatsapp)}
        />
      </div>
    </div>
  );
}
