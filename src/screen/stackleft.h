// The memory report of switch s: the free bytes of the stack.
#pragma once

// Free bytes between the caller's frame and the low end of the process stack.
long stackleft();
