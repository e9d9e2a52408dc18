// Curses backend (being built).
