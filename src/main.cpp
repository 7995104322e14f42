// The demo's entry point: set-up, the show's main loop, the hand-over.
#include "mainloop/display.h"
#include "timeline/timeline.h"

int main()
{
    start_show();
    while (quit_requested == 0) main_loop_pass();
    return end_show();
}
