/*
 * Lists the sounds as recipes and holds the helpers that build them. SoundBook::all synthesises
 * nothing: each entry keeps a function that makes its Signal later, when it is handed a Synth. The
 * helpers layer short tones and filtered noise, give each layer an envelope and add it with mix at
 * an offset in seconds. They draw from the random state of the Synth they are given, so adding or
 * moving a random or noise call changes what follows it in the same recipe.
 */
#include "gen/SoundBook.h"

#include <cmath>

namespace QuillGen {

namespace {

// MIDI key to hertz: 69 is 440 Hz and twelve keys up doubles it, so note(81) is 880.
float note(int midi) { return 440.f * std::pow(2.f, float(midi - 69) / 12.f); }

// Paper turning over: a swish of filtered noise whose colour moves, and the
// small snap of the page landing.
Signal pageFlip(Synth& s, bool forward, int variant) {
    // Variant 0 lasts 0.22 s and variant 4 lasts 0.34 s.
    float len = 0.22f + 0.03f * float(variant);
    Signal out;
    const int parts = 6;
    for (int i = 0; i < parts; ++i) {
        float t = float(i) / float(parts - 1);
        // Forward sweeps the noise band up from 900 to 3100 Hz; back runs the same range
        // downwards.
        float centre = forward ? 900.f + 2200.f * t : 3100.f - 2200.f * t;
        // A part lasts about 0.27 of len but the next one starts 0.17 of len later, so neighbours
        // overlap and the swish has no gaps.
        Signal part = s.bandpass(s.noise(len / parts * 1.6f), centre * s.random(0.9f, 1.1f), 0.8f);
        // About 0.45 at both ends of the sweep and close to 1 in the middle.
        float env = std::sin(3.14159f * (0.15f + 0.7f * t));
        s.mix(out, s.shape(part, 0.01f, 0.02f), len * t * 0.85f, env);
    }
    s.mix(out, s.pluck(s.highpass(s.noise(0.05f), 1800.f), 0.002f, 0.04f), len * 0.92f, 0.7f);
    return out;
}

// A tone that falls to 55% of its starting pitch, under a burst of dull noise that fades in less
// than half the time.
Signal thud(Synth& s, float hz, float len) {
    Signal body = s.pluck(s.tone(len, hz, hz * 0.55f), 0.003f, len);
    Signal grit = s.pluck(s.lowpass(s.noise(len * 0.6f), 900.f), 0.002f, len * 0.4f);
    s.mix(body, grit, 0.f, 0.8f);
    return body;
}

// The second tone sits just above the octave and fades in half the time, so the sound starts
// bright and ends nearly pure.
Signal ping(Synth& s, float hz, float len, float g = 1.f) {
    Signal a = s.pluck(s.tone(len, hz, hz), 0.004f, len);
    s.mix(a, s.pluck(s.tone(len, hz * 2.01f, hz * 2.01f), 0.004f, len * 0.5f), 0.f, 0.35f);
    return Synth::gain(a, g);
}

// The partials are not whole multiples of hz, which gives the metallic colour, and higher ones
// fade sooner. The top one limits the pitch: note(86), about 1175 Hz, puts it near 10490 Hz, just
// under half of the 22050 rate. Above that half it would fold back as a wrong, lower tone.
Signal bell(Synth& s, float hz, float len) {
    Signal out;
    const float ratios[] = {1.f, 2.76f, 5.4f, 8.93f};
    const float gains[] = {1.f, 0.5f, 0.25f, 0.12f};
    for (int i = 0; i < 4; ++i) s.mix(out, s.pluck(s.tone(len, hz * ratios[i], hz * ratios[i]), 0.003f, len / float(i + 1)), 0.f, gains[i]);
    return out;
}

Signal clank(Synth& s, float len) {
    Signal out;
    // Each partial starts up to 3% off its pitch and slides onto it, and its decay is drawn
    // separately, so repeated clanks in one Synth differ.
    for (float hz : {420.f, 1130.f, 1780.f, 2650.f, 3390.f})
        s.mix(out, s.pluck(s.tone(len, hz * s.random(0.97f, 1.03f), hz), 0.001f, len * s.random(0.4f, 1.f)), 0.f, 0.4f);
    s.mix(out, s.pluck(s.highpass(s.noise(0.08f), 2000.f), 0.001f, 0.06f), 0.f, 0.8f);
    return out;
}

// The hiss comes first and the thud 0.03 s later. A higher variant raises both: variant 1 uses
// 2800 Hz and 120 Hz.
Signal stab(Synth& s, int variant) {
    Signal out = s.pluck(s.highpass(s.noise(0.07f), 2500.f + 300.f * float(variant)), 0.001f, 0.06f);
    s.mix(out, thud(s, 110.f + 10.f * float(variant), 0.2f), 0.03f, 0.9f);
    return out;
}

// Three layers start together: a tone dropping to 40% of its pitch, a rumble that fades in half
// the time, and a 0.04 s crack on top.
Signal boom(Synth& s, float hz, float len) {
    Signal out = s.pluck(s.tone(len, hz, hz * 0.4f), 0.004f, len);
    s.mix(out, s.pluck(s.lowpass(s.noise(len), 1400.f), 0.002f, len * 0.5f), 0.f, 0.9f);
    s.mix(out, s.pluck(s.highpass(s.noise(0.04f), 3000.f), 0.001f, 0.03f), 0.f, 0.5f);
    return out;
}

// A wind or rain bed that loops: the slow swell fits a whole number of
// times into the loop.
Signal ambience(Synth& s, float len, float cutoff, float swell, float drops, float dropHz) {
    // The extra half second is what makeLoop folds into the start and cuts off below, so the
    // result lasts len. The two 0.5 values must stay equal.
    Signal bed = s.lowpass(s.noise(len + 0.5f), cutoff);
    bed = s.lowpass(std::move(bed), cutoff * 1.5f);
    for (size_t i = 0; i < bed.size(); ++i) {
        float t = float(i) / float(s.rate());
        // Two full sine cycles per len. The gain moves between 1 and 1 - swell: a swell of 0.8
        // dips to 0.2.
        bed[i] *= 1.f - swell * 0.5f * (1.f + std::sin(2.f * 3.14159f * t / len * 2.f));
    }
    // drops is a rate per second: 14 over 3 s makes 42. At 0 the loop is skipped and dropHz has no
    // effect.
    int count = int(drops * len);
    for (int i = 0; i < count; ++i) {
        Signal d = s.pluck(s.bandpass(s.noise(0.03f), dropHz * s.random(0.7f, 1.4f), 3.f), 0.001f, 0.025f);
        // Drops go in before makeLoop, so one that rings past len is carried over into the start
        // of the loop.
        s.mix(bed, d, s.random(0.f, len), s.random(0.2f, 0.7f));
    }
    s.makeLoop(bed, 0.5f);
    return bed;
}

// Three quick notes 0.08 s apart share one random base pitch, and each slides up by 20 to 50
// percent.
Signal chirp(Synth& s) {
    Signal out;
    float f = s.random(2600.f, 3600.f);
    for (int i = 0; i < 3; ++i)
        s.mix(out, s.shape(s.tone(0.06f, f, f * s.random(1.2f, 1.5f)), 0.005f, 0.03f), 0.08f * float(i), 0.5f);
    return out;
}

// The squared sine rises from zero and returns to nearly zero, so the noise needs no separate
// attack or release.
Signal breath(Synth& s, float len, float hz) {
    Signal b = s.bandpass(s.noise(len), hz, 0.7f);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / float(b.size());
        b[i] *= std::sin(3.14159f * t) * std::sin(3.14159f * t);
    }
    return b;
}

// Rate and bits come last here, unlike in SoundRecipe, so that a recipe can leave them out.
SoundRecipe recipe(std::string file, std::function<Signal(Synth&)> make, int rate = 22050, int bits = 16) {
    return {std::move(file), rate, bits, std::move(make)};
}

} // namespace

std::vector<SoundRecipe> SoundBook::all() {
    std::vector<SoundRecipe> r;
    // --- the interface ---------------------------------------------------
    for (int i = 1; i <= 4; ++i) {
        // i is captured by value because the function runs after this loop has ended.
        r.push_back(recipe("ui_base/collection_manager_book_page_flip_forward_" + std::to_string(i),
                           [i](Synth& s) { return pageFlip(s, true, i); }));
        r.push_back(recipe("ui_base/collection_manager_book_page_flip_back_" + std::to_string(i),
                           [i](Synth& s) { return pageFlip(s, false, i); }));
    }
    // Two pings going down, 880 Hz and then about 659 Hz.
    r.push_back(recipe("ui_base/pause", [](Synth& s) {
        Signal out = ping(s, note(81), 0.2f, 0.6f);
        s.mix(out, ping(s, note(76), 0.3f, 0.6f), 0.09f);
        return out;
    }));
    for (int i = 1; i <= 5; ++i)
        r.push_back(recipe("ui_base/board_common_dirt_poke_" + std::to_string(i),
                           [i](Synth& s) { return thud(s, 120.f + 12.f * float(i), 0.12f); }));
    // --- the battle ------------------------------------------------------
    r.push_back(recipe("new_sounds/level_completed", [](Synth& s) {
        // A rising C major arpeggio. Notes start 0.11 s apart but take 0.8 s to fade, so they pile
        // up into a chord.
        Signal out;
        int notes[] = {72, 76, 79, 84, 88};
        for (int i = 0; i < 5; ++i)
            s.mix(out, s.pluck(s.tone(0.9f, note(notes[i]), note(notes[i]), Wave::Triangle), 0.005f, 0.8f), 0.11f * float(i), 0.5f);
        return out;
    }));
    r.push_back(recipe("new_sounds/level_game_over", [](Synth& s) {
        Signal out;
        int notes[] = {57, 53, 50, 45};
        for (int i = 0; i < 4; ++i) {
            // Each falling note also sags by 2% while it sounds, and the lowpass takes the edge
            // off the sawtooth.
            Signal n = s.lowpass(s.tone(0.7f, note(notes[i]), note(notes[i]) * 0.98f, Wave::Saw), 900.f);
            s.mix(out, s.pluck(n, 0.02f, 0.7f), 0.32f * float(i), 0.6f);
        }
        return out;
    }));
    r.push_back(recipe("new_sounds/cry", [](Synth& s) {
        // One wavering sawtooth is sent through two bandpass filters, like the resonances of a
        // voice. Both must filter the same v, or it would sound like two voices.
        Signal v = s.tone(0.9f, 620.f, 340.f, Wave::Saw, 6.f, 0.5f);
        Signal f = s.bandpass(v, 900.f, 2.f);
        s.mix(f, s.bandpass(v, 1700.f, 3.f), 0.f, 0.5f);
        return s.shape(f, 0.08f, 0.3f);
    }));
    r.push_back(recipe("new_sounds/action_hurt", [](Synth& s) {
        Signal out = thud(s, 95.f, 0.3f);
        s.mix(out, s.pluck(s.bandpass(s.noise(0.15f), 1200.f, 0.9f), 0.002f, 0.12f), 0.f, 0.9f);
        return out;
    }));
    r.push_back(recipe("new_sounds/action_drink", [](Synth& s) {
        Signal out;
        // Each gulp slides up to 360 Hz from a slightly higher start: 190, 205, 220.
        for (int i = 0; i < 3; ++i)
            s.mix(out, s.shape(s.tone(0.09f, 190.f + 15.f * float(i), 360.f), 0.01f, 0.04f), 0.17f * float(i), 0.8f);
        return s.lowpass(out, 1500.f);
    }));
    r.push_back(recipe("new_sounds/action_eat", [](Synth& s) {
        Signal out;
        float t = 0.f;
        for (int i = 0; i < 4; ++i) {
            s.mix(out, s.pluck(s.bandpass(s.noise(0.07f), s.random(1500.f, 3000.f), 0.9f), 0.002f, 0.06f), t, 0.9f);
            // Gaps between bites are random, so the chewing is not mechanical.
            t += s.random(0.08f, 0.14f);
        }
        return out;
    }));
    r.push_back(recipe("new_sounds/heart_beating", [](Synth& s) {
        Signal out = s.silence(1.f);
        s.mix(out, s.pluck(s.tone(0.16f, 62.f, 45.f), 0.005f, 0.15f), 0.02f);
        s.mix(out, s.pluck(s.tone(0.14f, 70.f, 50.f), 0.005f, 0.12f), 0.3f, 0.8f);
        // Pins the length to one second, so that a loop of it keeps its pulse. The second beat
        // ends at 0.44 s, so nothing audible is cut.
        out.resize(s.samples(1.f));
        return s.lowpass(out, 400.f);
    }));
    r.push_back(recipe("new_sounds/deal_card", [](Synth& s) {
        return s.pluck(s.highpass(s.noise(0.13f), 1500.f), 0.01f, 0.1f);
    }));
    r.push_back(recipe("new_sounds/card_move_in", [](Synth& s) {
        Signal slide = s.shape(s.bandpass(s.noise(0.22f), 1400.f, 0.6f), 0.08f, 0.08f);
        s.mix(slide, s.pluck(s.lowpass(s.noise(0.05f), 800.f), 0.002f, 0.04f), 0.19f, 0.6f);
        return slide;
    }));
    r.push_back(recipe("new_sounds/get_drag", [](Synth& s) { return pageFlip(s, true, 0); }));
    // The function ignores the number, so these five differ only by the random state they start
    // from.
    for (int i = 1; i <= 5; ++i)
        r.push_back(recipe("new_sounds/get_item" + std::to_string(i), [](Synth& s) {
            const int scale[] = {76, 79, 81, 84, 86, 88, 91};
            Signal out;
            // random() stays below 1, so the index runs from 0 to 6: 0.5 picks entry 3, key 84.
            for (int k = 0; k < 3; ++k) s.mix(out, ping(s, note(scale[int(s.random() * 7.f) % 7]), 0.35f, 0.5f), 0.07f * float(k));
            return out;
        }));
    r.push_back(recipe("new_sounds/hit_table", [](Synth& s) {
        Signal out;
        for (float hz : {180.f, 410.f, 705.f}) s.mix(out, s.pluck(s.tone(0.25f, hz, hz * 0.97f), 0.001f, 0.18f), 0.f, 0.5f);
        s.mix(out, s.pluck(s.highpass(s.noise(0.02f), 2000.f), 0.001f, 0.015f), 0.f, 0.6f);
        return out;
    }));
    r.push_back(recipe("new_sounds/yell", [](Synth& s) {
        // Built like the cry above, but lower, shorter and with a faster attack.
        Signal v = s.tone(0.5f, 190.f, 140.f, Wave::Saw, 5.f, 0.3f);
        Signal f = s.bandpass(v, 700.f, 1.5f);
        s.mix(f, s.bandpass(v, 1200.f, 2.f), 0.f, 0.7f);
        return s.shape(f, 0.03f, 0.2f);
    }));
    for (int i = 1; i <= 4; ++i)
        r.push_back(recipe("new_sounds/keyboard_click" + std::to_string(i), [i](Synth& s) {
            // The attack of 0.0005 s is only 11 samples at 22050 Hz, which keeps the click sharp.
            Signal out = s.pluck(s.highpass(s.noise(0.03f), 3000.f), 0.0005f, 0.02f);
            s.mix(out, s.pluck(s.tone(0.05f, 1800.f + 150.f * float(i), 1700.f), 0.001f, 0.03f), 0.f, 0.4f);
            s.mix(out, thud(s, 150.f, 0.05f), 0.01f, 0.4f);
            return out;
        }));
    r.push_back(recipe("new_sounds/mind_logic", [](Synth& s) { return bell(s, note(74), 0.9f); }));
    r.push_back(recipe("new_sounds/mind_secret", [](Synth& s) {
        Signal out = breath(s, 0.7f, 2200.f);
        s.mix(out, s.gain(bell(s, note(86), 0.6f), 0.15f), 0.1f);
        return out;
    }));
    r.push_back(recipe("new_sounds/mind_action", [](Synth& s) {
        // Up a fifth, from key 67 to 74.
        Signal out = ping(s, note(67), 0.25f, 0.7f);
        s.mix(out, ping(s, note(74), 0.35f, 0.7f), 0.1f);
        return out;
    }));
    r.push_back(recipe("new_sounds/boss_init", [](Synth& s) {
        Signal drone = s.lowpass(s.tone(1.6f, 55.f, 52.f, Wave::Saw), 300.f);
        drone = s.shape(drone, 0.9f, 0.4f);
        // The bell starts at 0.5 s and lasts 1.4 s, so it outlives the 1.6 s drone and mix extends
        // the sound to 1.9 s.
        s.mix(drone, s.gain(bell(s, 98.f, 1.4f), 0.6f), 0.5f);
        return drone;
    }));
    r.push_back(recipe("new_sounds/coin_sound", [](Synth& s) {
        // Two pings a fifth apart, the second overlapping the first.
        Signal out = ping(s, 1318.5f, 0.15f, 0.6f);
        s.mix(out, ping(s, 1975.5f, 0.35f, 0.6f), 0.07f);
        return out;
    }));
    r.push_back(recipe("block_metal_heavy", [](Synth& s) { return clank(s, 0.6f); }));
    r.push_back(recipe("kill_heavy", [](Synth& s) { return boom(s, 60.f, 0.8f); }));
    r.push_back(recipe("kill_mid", [](Synth& s) { return boom(s, 90.f, 0.5f); }));
    for (int i = 1; i <= 5; ++i)
        r.push_back(recipe("hurt_spear_stab" + std::to_string(i), [i](Synth& s) { return stab(s, i); }));
    // --- places (loops, where hiss does not matter) ----------------------------
    r.push_back(recipe("forest_sound", [](Synth& s) {
        Signal bed = ambience(s, 3.f, 500.f, 0.5f, 0.f, 1000.f);
        // These are added after the loop is closed, so they must end inside it: the latest starts
        // at 2.2 s and is over by 2.42 s of 3.
        for (int i = 0; i < 3; ++i) s.mix(bed, chirp(s), s.random(0.1f, 2.2f), 0.4f);
        return bed;
    }, 11025, 8));
    r.push_back(recipe("rain_indoor_sound", [](Synth& s) { return ambience(s, 3.f, 700.f, 0.2f, 14.f, 1800.f); }, 11025, 8));
    // 90 drops in 3 s, pitched up to 4200 Hz, which still fits under half of the 11025 rate.
    r.push_back(recipe("rain_outdoor_sound", [](Synth& s) { return ambience(s, 3.f, 2200.f, 0.1f, 30.f, 3000.f); }, 11025, 8));
    r.push_back(recipe("sea_wind", [](Synth& s) { return ambience(s, 3.f, 350.f, 0.8f, 0.f, 1000.f); }, 11025, 8));
    // The press at dawn: a low rumble with the rollers' beat, twice a second.
    r.push_back(recipe("press_hum", [](Synth& s) {
        Signal bed = ambience(s, 3.f, 220.f, 0.3f, 0.f, 1000.f);
        for (int i = 0; i < 6; ++i) s.mix(bed, thud(s, 70.f, 0.25f), 0.5f * float(i), 0.35f);
        s.makeLoop(bed, 0.3f);
        return bed;
    }, 11025, 8));
    // The endless proof: a quiet room and a wall clock, one tick a second.
    r.push_back(recipe("clock_tick", [](Synth& s) {
        Signal bed = Synth::gain(ambience(s, 3.f, 400.f, 0.1f, 0.f, 1000.f), 0.25f);
        // Ticks at 0.1, 1.1 and 2.1 s stay one second apart across the wrap of the 3 s loop.
        for (int i = 0; i < 3; ++i) s.mix(bed, s.pluck(s.bandpass(s.noise(0.03f), 2600.f, 4.f), 0.001f, 0.02f), 0.1f + float(i), 0.8f);
        return bed;
    }, 11025, 8));
    r.push_back(recipe("tired_breath", [](Synth& s) {
        Signal out = breath(s, 0.6f, 900.f);
        // The second breath is longer, lower and softer, and follows a pause of 0.15 s.
        s.mix(out, breath(s, 0.8f, 700.f), 0.75f, 0.8f);
        return out;
    }, 16000, 16));
    return r;
}

} // namespace QuillGen
