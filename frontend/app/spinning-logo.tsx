/** The application's logo turning once every 2 s, as on the page shell's static loader. */
export function SpinningLogo({ size, className = "" }: { size: number; className?: string }) {
  return (
    <img
      src="/images/loader.svg"
      alt="Logo PTOLMAR"
      width={size}
      height={size}
      style={{ width: size, height: size }}
      className={`animate-turn rounded-[20%] object-cover ${className}`}
    />
  );
}
