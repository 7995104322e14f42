// The scene dispatcher: the scene clock, the one re-creation of the render
// buffers on the show's first frame, and the switch from scene to scene.
#include "engine3d/object3d.h"
#include "timeline/timeline.h"

int32_t scene_index;
int32_t scene_start_time;
int32_t scene_time;
int32_t scene_depth[scene_count];
int32_t quit_requested;

namespace {

constexpr int32_t env_sphere_scene = 20;

}  // namespace

void switch_scene(int32_t next)
{
    // Read afresh: the next scene counts from the moment of the switch.
    scene_start_time = demo_clock_ms();
    scene_index = next;
}

void run_scene()
{
    scene_time = wrap_sub(demo_clock_ms(), scene_start_time);
    if (static_cast<uint32_t>(scene_index) >= scene_count) return;
    scene_depth[scene_index] = 16;
    if (depth_change_pending) {
        depth_change_pending = 0;
        reset_render_buffers(16);
    }
    switch (scene_index) {
    case 0: scene_intro(); break;
    case 1: scene_textured_object(); break;
    case 2:
        // The sphere is drawn here, after the tunnel, also on the frame on
        // which the tunnel switched to scene 3.
        scene_tunnel();
        object_scene_draw(frame_pixels[draw_index], env_sphere_scene);
        break;
    case 3: scene_rotozoom(); break;
    case 4: scene_julia(); break;
    case 5: scene_plasma(); break;
    case 6: scene_finale_object(); break;
    case 7: scene_quit(); break;
    case 8: scene_credits(); break;
    default: break;
    }
}

void scene_quit()
{
    fill_buffer16(frame_pixels[draw_index], 0);
    quit_requested = 1;
}
