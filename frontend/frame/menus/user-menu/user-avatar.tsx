import { Avatar } from "radix-ui";

/** The movement's round emblem; its initials while the image cannot be shown. */
export function UserAvatar({ className = "size-8" }: { className?: string }) {
  return (
    <Avatar.Root
      className={`inline-flex shrink-0 items-center justify-center overflow-hidden rounded-full border border-line bg-white ${className}`}
    >
      <Avatar.Image src="/images/logo-ptolmar3.jpeg" alt="" className="size-full object-cover" />
      <Avatar.Fallback className="text-xs font-semibold text-ocean">CN</Avatar.Fallback>
    </Avatar.Root>
  );
}
