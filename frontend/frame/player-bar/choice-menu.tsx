// A button of the bar that opens a short list of choices, one of them in force (speed, sleep).
import { DropdownMenu } from "radix-ui";
import type { ReactNode } from "react";
import { iconButtonClass } from "./player-style";

export interface Choice {
  /** Names the choice within the menu; unique in it. */
  id: string;
  text: string;
}

const itemClass =
  "flex cursor-pointer items-center gap-2 rounded-sm px-2 py-1.5 text-sm outline-none select-none " +
  "data-[highlighted]:bg-white/70 data-[state=checked]:font-bold dark:data-[highlighted]:bg-neutral-700";

export function ChoiceMenu({
  name,
  trigger,
  choices,
  current,
  onChoose,
  pressed,
}: {
  /** The button's accessible name, which says what is in force. */
  name: string;
  trigger: ReactNode;
  choices: readonly Choice[];
  current: string;
  onChoose: (id: string) => void;
  /** Shown filled while something other than the default is in force. */
  pressed: boolean;
}) {
  return (
    <DropdownMenu.Root>
      <DropdownMenu.Trigger
        className={`${iconButtonClass} w-auto min-w-8 px-1 text-xs font-bold data-[pressed=true]:bg-[#2d6b8f] data-[pressed=true]:text-white`}
        aria-label={name}
        data-pressed={pressed}
      >
        {trigger}
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          side="top"
          align="center"
          sideOffset={6}
          className="z-50 min-w-32 rounded-lg border border-line bg-panel p-1 text-ink shadow-lg"
        >
          <DropdownMenu.RadioGroup value={current} onValueChange={onChoose}>
            {choices.map((choice) => (
              <DropdownMenu.RadioItem
                key={choice.id}
                value={choice.id}
                className={itemClass}
                dir="auto"
              >
                {choice.text}
              </DropdownMenu.RadioItem>
            ))}
          </DropdownMenu.RadioGroup>
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
