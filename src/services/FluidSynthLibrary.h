#pragma once
// libfluidsynth, opened on the first MIDI song only: its chain of audio libraries costs the game's
// start-up time and memory, and most of a game is played without MIDI.
#include <fluidsynth.h>

namespace qingwu {

#define QINGWU_FLUIDSYNTH_FUNCTIONS(X)                                                                  \
    X(fluid_set_log_function)                                                                          \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setint)   \
    X(fluid_settings_setstr) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)            \
    X(fluid_synth_system_reset) X(fluid_synth_write_s16) X(fluid_synth_get_active_voice_count)         \
    X(new_fluid_player) X(delete_fluid_player) X(fluid_player_add_mem) X(fluid_player_play)            \
    X(fluid_player_stop) X(fluid_player_get_status) X(fluid_player_get_total_ticks)                   \
    X(fluid_player_get_current_tick)

struct FluidSynthLibrary {
#define QINGWU_FLUIDSYNTH_MEMBER(name) decltype(&::name) name = nullptr;
    QINGWU_FLUIDSYNTH_FUNCTIONS(QINGWU_FLUIDSYNTH_MEMBER)
#undef QINGWU_FLUIDSYNTH_MEMBER

    // The library's functions, opened on the first call; nullptr when it cannot be opened.
    static const FluidSynthLibrary* load();
};

}  // namespace qingwu
