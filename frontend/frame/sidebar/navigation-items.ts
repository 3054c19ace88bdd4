import {
  AudioLines,
  Book,
  ChartPie,
  House,
  Image,
  User,
  Video,
  type LucideIcon,
} from "lucide-react";

export interface NavigationItem {
  textKey: string;
  path: string;
  icon: LucideIcon;
}

/** The application's screens, in menu order. */
export const navigationItems: readonly NavigationItem[] = [
  { textKey: "home.home", path: "/landing", icon: House },
  { textKey: "home.biography", path: "/biographies", icon: User },
  { textKey: "home.sermon", path: "/sermons", icon: Book },
  { textKey: "home.church", path: "/assemblees", icon: ChartPie },
  { textKey: "home.hymns", path: "/hymns", icon: AudioLines },
  { textKey: "home.photos", path: "/photos", icon: Image },
  { textKey: "home.videos", path: "/videos", icon: Video },
];
