/*
 * Builds one sound file from a sound entry of the recipe: either music made of tracks or an effect
 * made of layers. Music tracks are parsed into Parts of absolute-beat notes, which are then either
 * written as a MIDI file or rendered note by note through the synth. Effect layers are rendered
 * directly, and each repetition gets its own seeded variation. Both audio paths then add reverb,
 * finish the buffer and write a WAV file, or a temporary WAV that ffmpeg encodes into the target
 * format. All variation comes from seeds derived from the entry's file name, so an unchanged entry
 * renders the same way each time.
 */
#include "SoundBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "AudioFile.h"
#include "MidiWriter.h"
#include "Score.h"
#include "Synth.h"
#include "TomlRead.h"

using tomlread::RecipeError;

namespace {

// Scrambles two 32-bit values into one; used to derive separate seeds for notes, layers and
// repetitions from a single base seed.
uint32_t mix(uint32_t a, uint32_t b) {
    uint32_t h = a ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h;
}

// Byte-wise XOR-and-multiply hash of the text; applied to the file name, it gives each sound its
// own base seed.
uint32_t seedOf(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Deterministic variation in [-1, 1).
double wobble(uint32_t seed) {
    // The mixed value is reduced to 0..19999 and mapped linearly, so results run from -1.0 to
    // 0.9999 in steps of 0.0001. The same seed always gives the same value.
    return (mix(seed, 0x51ed27u) % 20000) / 10000.0 - 1.0;
}

// Names a 'drum' layer may use for its hit, mapped to the same percussion keys as the letters of a
// drum pattern.
const std::map<std::string, int>& drumKeys() {
    static const std::map<std::string, int> keys = {{"kick", 36},    {"snare", 38}, {"hat", 42},
                                                    {"openhat", 46}, {"clap", 39},  {"tom", 45},
                                                    {"crash", 49},   {"shaker", 70}};
    return keys;
}

// One part of a piece of music, parsed.
struct Part {
    std::string instrument;        // or "drums"
    std::vector<ScoreNote> notes;  // absolute beats, velocity includes the track volume
    // legato is the fraction of each note's written length that actually sounds, both in audio and
    // in MIDI.
    double volume = 0.8, pan = 0, legato = 0.95;
};

// A parsed music entry: tempo in beats per minute, a title for MIDI, and parts in recipe order.
struct Music {
    double tempo = 96;
    std::string title;
    std::vector<Part> parts;
};

Music parseMusic(const RecipeEntry& entry) {
    const toml::table& t = entry.table;
    Music m;
    m.tempo = tomlread::numberOr(t, "tempo", 96);
    if (m.tempo < 20 || m.tempo > 300) throw RecipeError("tempo out of range");
    m.title = tomlread::stringOr(t, "title", entry.file);
    const toml::array* tracks = t["tracks"].as_array();
    if (!tracks || tracks->empty()) throw RecipeError("music needs tracks");
    for (const auto& node : *tracks) {
        const toml::table* tr = node.as_table();
        if (!tr) throw RecipeError("each track is a table");
        tomlread::allowOnly(*tr,
                            {"instrument", "notes", "chords", "style", "drums", "octave", "step",
                             "volume", "pan", "repeat", "at", "transpose", "legato"},
                            "track");
        Part part;
        part.instrument = tomlread::requiredString(*tr, "instrument");
        const bool isDrums = part.instrument == "drums";
        if (!isDrums && !synth::isInstrument(part.instrument))
            throw RecipeError("unknown instrument '" + part.instrument + "' (known: drums, " +
                              synth::instrumentNames() + ")");
        part.volume = tomlread::numberOr(*tr, "volume", 0.8);
        part.pan = tomlread::numberOr(*tr, "pan", 0);
        part.legato = tomlread::numberOr(*tr, "legato", 0.95);
        // The default step is 0.25 beats for drums and 0.5 otherwise; only chords and drums use
        // it.
        const double step = tomlread::numberOr(*tr, "step", isDrums ? 0.25 : 0.5);
        std::vector<ScoreNote> seq;
        // contains() yields bool, so the sum counts how many of the three sources the track has.
        const int sources = tr->contains("notes") + tr->contains("chords") + tr->contains("drums");
        if (sources != 1) throw RecipeError("a track has exactly one of notes, chords or drums");
        if (tr->contains("notes")) {
            seq = score::notes(tomlread::requiredString(*tr, "notes"));
        } else if (tr->contains("chords")) {
            seq = score::chords(tomlread::requiredString(*tr, "chords"),
                                tomlread::stringOr(*tr, "style", "block"),
                                static_cast<int>(tomlread::numberOr(*tr, "octave", 4)), step);
        } else {
            if (!isDrums) throw RecipeError("a drums pattern needs instrument = \"drums\"");
            seq = score::drums(tomlread::requiredString(*tr, "drums"), step);
        }
        // Together with the check above, this makes the drums instrument and a drums pattern
        // always come as a pair.
        if (isDrums && !tr->contains("drums"))
            throw RecipeError("instrument \"drums\" plays a drums pattern");
        // len includes the trailing rest marker, so repeats keep the written length. With len 4,
        // at 8 and repeat 2, the copies start at beats 8 and 12.
        const double len = score::length(seq);
        const int repeat = static_cast<int>(tomlread::numberOr(*tr, "repeat", 1));
        const double at = tomlread::numberOr(*tr, "at", 0);
        const int transpose = static_cast<int>(tomlread::numberOr(*tr, "transpose", 0));
        if (repeat < 1 || repeat > 256) throw RecipeError("repeat out of range");
        for (int r = 0; r < repeat; ++r)
            for (const ScoreNote& n : seq) {
                // Skips the end marker, which only served to measure the length.
                if (n.pitch < 0) continue;
                ScoreNote copy = n;
                copy.beat += at + r * len;
                // Drum pitches are percussion keys, so transpose leaves them alone.
                if (!isDrums) copy.pitch += transpose;
                // The track volume is folded into each velocity here and clamped to 0..1, so later
                // stages work with a single velocity.
                copy.velocity = std::clamp(n.velocity * part.volume, 0.0, 1.0);
                part.notes.push_back(copy);
            }
        m.parts.push_back(std::move(part));
    }
    return m;
}

// Plays every note of every part into the buffer, in seconds, with a 0.05 s lead-in. At tempo 120
// a beat lasts 0.5 s, so a note on beat 2 starts near 1.05 s.
void renderMusic(const Music& m, AudioBuffer& out, uint32_t seed) {
    const double secondsPerBeat = 60.0 / m.tempo;
    uint32_t n = 0;
    for (const Part& part : m.parts) {
        for (const ScoreNote& note : part.notes) {
            // The counter runs across all parts, so each note gets its own seed and its own
            // variation.
            const uint32_t s = mix(seed, ++n);
            // Varies each note by up to 6 ms in time and 6% in velocity, drawn from the note's
            // seed.
            const double start = 0.05 + note.beat * secondsPerBeat + 0.006 * wobble(s);
            const double velocity = note.velocity * (1 + 0.06 * wobble(s + 1));
            if (part.instrument == "drums") {
                // Drums play at 90% of their velocity; melodic notes sound for their written
                // length times legato.
                synth::drum(out, note.pitch, start, velocity * 0.9, part.pan, s);
            } else {
                synth::note(out, part.instrument, start, note.beats * secondsPerBeat * part.legato,
                            synth::frequency(note.pitch), velocity, part.pan, s);
            }
        }
    }
}

// Renders effect layers in order. A layer may repeat, and each repetition draws its own timing,
// pitch, volume and pan variation.
void renderLayers(const toml::array& layers, AudioBuffer& out, uint32_t seed) {
    uint32_t index = 0;
    for (const auto& node : layers) {
        ++index;
        const toml::table* l = node.as_table();
        if (!l) throw RecipeError("each layer is a table");
        const std::string type = tomlread::requiredString(*l, "type");
        const double at = tomlread::numberOr(*l, "at", 0);
        const int repeat = static_cast<int>(tomlread::numberOr(*l, "repeat", 1));
        const double every = tomlread::numberOr(*l, "every", 0.25);
        const double jitter = tomlread::numberOr(*l, "jitter", 0);
        const double vary = tomlread::numberOr(*l, "vary", 0);
        const double vol = tomlread::numberOr(*l, "vol", 0.5);
        const double pan = tomlread::numberOr(*l, "pan", 0);
        const double spread = tomlread::numberOr(*l, "spread", 0);
        if (repeat < 1 || repeat > 2000) throw RecipeError("repeat out of range");
        const std::initializer_list<std::string_view> common = {
            "type", "at", "repeat", "every", "jitter", "vary", "vol", "pan", "spread", "seed"};
        // Rejects any key that is neither common to all layers nor listed for the layer's type. It
        // is called inside the type branches, once per repetition.
        auto allow = [&](std::initializer_list<std::string_view> own) {
            std::vector<std::string_view> keys(common);
            keys.insert(keys.end(), own);
            for (const auto& [key, value] : *l) {
                (void)value;
                if (std::find(keys.begin(), keys.end(), key.str()) == keys.end())
                    throw RecipeError("unknown key '" + std::string(key.str()) + "' in a " + type +
                                      " layer");
            }
        };
        // A layer's seed is its 'seed' key or, by default, its 1-based position. Inserting a layer
        // earlier therefore changes the variation of later layers unless they name a seed.
        const uint32_t layerSeed =
            mix(seed, static_cast<uint32_t>(tomlread::numberOr(*l, "seed", index)));
        for (int r = 0; r < repeat; ++r) {
            const uint32_t s = mix(layerSeed, static_cast<uint32_t>(r));
            // Repetition r starts at at + r*every, plus up to jitter seconds later. vary scales
            // pitch by 1±vary and lowers volume by up to vary/2, and spread moves pan around its
            // value, clamped to -1..1. Different offsets of s keep these draws apart.
            const double start = at + r * every + jitter * (wobble(s) * 0.5 + 0.5);
            const double pitchFactor = 1 + vary * wobble(s + 7);
            const double volume = vol * (1 - vary * 0.5 * std::abs(wobble(s + 11)));
            const double place = std::clamp(pan + spread * wobble(s + 13), -1.0, 1.0);
            if (type == "tone") {
                allow({"dur", "freq", "note", "to", "wave", "attack", "release", "decay", "vibrato",
                       "tremolo"});
                ToneParams p;
                p.start = start;
                p.seconds = tomlread::numberOr(*l, "dur", 0.2);
                // A 'note' name takes precedence over 'freq'. Both the chosen frequency and the
                // sweep target 'to' get the repetition's pitch factor.
                p.frequency =
                    l->contains("note")
                        ? synth::frequency(score::pitch(tomlread::requiredString(*l, "note")))
                        : tomlread::numberOr(*l, "freq", 440);
                p.frequency *= pitchFactor;
                p.to = tomlread::numberOr(*l, "to", 0) * pitchFactor;
                p.wave = tomlread::stringOr(*l, "wave", "sine");
                p.volume = volume;
                p.attack = tomlread::numberOr(*l, "attack", 0.005);
                // The release is never longer than the tone itself.
                p.release = std::min(tomlread::numberOr(*l, "release", 0.05), p.seconds);
                p.decay = tomlread::numberOr(*l, "decay", 0);
                // Vibrato and tremolo are read only from a list of exactly two numbers, rate then
                // depth. Any other value leaves those fields as the parameter struct sets them.
                if (const toml::array* v = (*l)["vibrato"].as_array(); v && v->size() == 2) {
                    p.vibratoRate = tomlread::number((*v)[0], "vibrato rate");
                    p.vibratoDepth = tomlread::number((*v)[1], "vibrato depth");
                }
                if (const toml::array* v = (*l)["tremolo"].as_array(); v && v->size() == 2) {
                    p.tremoloRate = tomlread::number((*v)[0], "tremolo rate");
                    p.tremoloDepth = tomlread::number((*v)[1], "tremolo depth");
                }
                p.pan = place;
                synth::tone(out, p);
            } else if (type == "noise") {
                allow({"dur", "lp", "lp_to", "hp", "attack", "release", "decay", "tremolo"});
                NoiseParams p;
                p.start = start;
                p.seconds = tomlread::numberOr(*l, "dur", 0.2);
                p.volume = volume;
                p.attack = tomlread::numberOr(*l, "attack", 0.005);
                p.release = std::min(tomlread::numberOr(*l, "release", 0.05), p.seconds);
                p.decay = tomlread::numberOr(*l, "decay", 0);
                // The lowpass cutoff and its target follow the pitch factor; the highpass does
                // not.
                p.lowpass = tomlread::numberOr(*l, "lp", 18000) * pitchFactor;
                p.lowpassTo = tomlread::numberOr(*l, "lp_to", 0) * pitchFactor;
                p.highpass = tomlread::numberOr(*l, "hp", 0);
                if (const toml::array* v = (*l)["tremolo"].as_array(); v && v->size() == 2) {
                    p.tremoloRate = tomlread::number((*v)[0], "tremolo rate");
                    p.tremoloDepth = tomlread::number((*v)[1], "tremolo depth");
                }
                p.pan = place;
                // The noise gets the repetition's seed, so each repeat sounds different yet
                // reproducible.
                p.seed = s;
                synth::noise(out, p);
            } else if (type == "note") {
                allow({"instrument", "note", "freq", "dur"});
                const std::string instrument = tomlread::requiredString(*l, "instrument");
                const double f =
                    l->contains("note")
                        ? synth::frequency(score::pitch(tomlread::requiredString(*l, "note")))
                        : tomlread::numberOr(*l, "freq", 440);
                synth::note(out, instrument, start, tomlread::numberOr(*l, "dur", 0.3),
                            f * pitchFactor, volume, place, s);
            } else if (type == "notes") {
                allow({"instrument", "notes", "tempo", "transpose", "legato"});
                const std::string instrument = tomlread::requiredString(*l, "instrument");
                // This tempo belongs to the layer, 120 by default, and has nothing to do with any
                // music entry.
                const double spb = 60.0 / tomlread::numberOr(*l, "tempo", 120);
                const int transpose = static_cast<int>(tomlread::numberOr(*l, "transpose", 0));
                const double legato = tomlread::numberOr(*l, "legato", 0.95);
                uint32_t k = 0;
                for (const ScoreNote& n : score::notes(tomlread::requiredString(*l, "notes"))) {
                    if (n.pitch < 0) continue;
                    // Velocities are divided by 0.8, the unaccented default. A plain note plays at
                    // the layer volume, '!' at 1.25 times and '?' at about 0.69 times.
                    synth::note(out, instrument, start + n.beat * spb, n.beats * spb * legato,
                                synth::frequency(n.pitch + transpose) * pitchFactor,
                                volume * n.velocity / 0.8, place, mix(s, ++k));
                }
            } else if (type == "drum") {
                allow({"hit"});
                const std::string hit = tomlread::requiredString(*l, "hit");
                auto key = drumKeys().find(hit);
                if (key == drumKeys().end()) throw RecipeError("unknown drum hit '" + hit + "'");
                synth::drum(out, key->second, start, volume, place, s);
            } else if (type == "babble") {
                allow({"dur", "pitch", "rate", "voices"});
                BabbleParams p;
                p.start = start;
                p.seconds = tomlread::numberOr(*l, "dur", 1);
                p.volume = volume;
                p.pitch = tomlread::numberOr(*l, "pitch", 220) * pitchFactor;
                p.rate = tomlread::numberOr(*l, "rate", 6);
                p.voices = static_cast<int>(tomlread::numberOr(*l, "voices", 3));
                p.pan = place;
                p.seed = s;
                synth::babble(out, p);
            } else {
                throw RecipeError("unknown layer type '" + type +
                                  "' (tone, noise, note, notes, drum, babble)");
            }
        }
    }
}

}  // namespace

// ffmpeg is the encoder command handed to AudioFile::encode; work is the folder for temporary WAV
// files.
SoundBuilder::SoundBuilder(std::string ffmpeg, std::filesystem::path work)
    : ffmpeg_(std::move(ffmpeg)), work_(std::move(work)) {}

// Writes the entry's sound to target in the format its extension names: .mid (music only), .wav,
// or any other extension through a temporary WAV and ffmpeg.
void SoundBuilder::build(const RecipeEntry& entry, const std::filesystem::path& target) const {
    const toml::table& t = entry.table;
    const std::string kind = tomlread::requiredString(t, "kind");
    const std::string ext = target.extension().string();
    // The base seed depends only on the file name, not on the salted hash, so changing other keys
    // or the salt leaves the seeds as they are.
    const uint32_t seed = seedOf(entry.file);
    if (kind == "music") {
        tomlread::allowOnly(t,
                            {"file", "about", "kind", "title", "tempo", "tracks", "reverb", "room",
                             "peak", "fade", "seconds"},
                            entry.file);
        const Music music = parseMusic(entry);
        if (ext == ".mid") {
            std::vector<MidiTrack> tracks;
            int channel = 0;
            for (const Part& part : music.parts) {
                MidiTrack track;
                track.name = part.instrument;
                // Drums go on MIDI channel 9, the General MIDI percussion channel. Melodic parts
                // count up from 0 and skip 9, which allows 15 of them before the error.
                if (part.instrument == "drums") {
                    track.channel = 9;
                } else {
                    if (channel == 9) ++channel;
                    if (channel > 15) throw RecipeError("too many tracks for one MIDI file");
                    track.channel = channel++;
                    track.program = synth::midiProgram(part.instrument);
                }
                track.pan = part.pan;
                // Volume stays full because each note's velocity already includes the part's
                // volume.
                track.volume = 1.0;
                for (ScoreNote n : part.notes) {
                    // Note lengths are shortened by legato, as in the audio rendering.
                    n.beats *= part.legato;
                    track.notes.push_back(n);
                }
                tracks.push_back(std::move(track));
            }
            MidiWriter::write(target, music.title, music.tempo, tracks);
            return;
        }
        AudioBuffer buffer;
        renderMusic(music, buffer, seed);
        // Music defaults to reverb 0.22 in a 0.6 room, a 0.85 peak and a 1.5 fade; seconds is 0
        // when not set.
        synth::reverb(buffer, tomlread::numberOr(t, "reverb", 0.22),
                      tomlread::numberOr(t, "room", 0.6));
        synth::finish(buffer, tomlread::numberOr(t, "peak", 0.85),
                      tomlread::numberOr(t, "fade", 1.5), tomlread::numberOr(t, "seconds", 0));
        if (ext == ".wav") {
            AudioFile::writeWav(buffer, target, true);
        } else {
            // The temporary name joins the target's stem with eight hash characters, so entries
            // sharing a stem, or a changed entry, use different temporary files.
            const auto wav =
                work_ / (target.stem().string() + "-" + entry.hash.substr(0, 8) + ".wav");
            AudioFile::writeWav(buffer, wav);
            AudioFile::encode(wav, target, ffmpeg_);
            std::filesystem::remove(wav);
        }
        return;
    }
    // Any sound that is not music must be an effect.
    if (kind != "effect") throw RecipeError("sound kind is effect or music");
    tomlread::allowOnly(
        t, {"file", "about", "kind", "layers", "reverb", "room", "peak", "fade", "seconds"},
        entry.file);
    if (ext == ".mid") throw RecipeError("a .mid file must be music");
    const toml::array* layers = t["layers"].as_array();
    if (!layers || layers->empty()) throw RecipeError("an effect needs layers");
    AudioBuffer buffer;
    renderLayers(*layers, buffer, seed);
    // Effects default to no reverb, a 0.4 room, a 0.8 peak and a 0.02 fade.
    synth::reverb(buffer, tomlread::numberOr(t, "reverb", 0), tomlread::numberOr(t, "room", 0.4));
    synth::finish(buffer, tomlread::numberOr(t, "peak", 0.8), tomlread::numberOr(t, "fade", 0.02),
                  tomlread::numberOr(t, "seconds", 0));
    if (ext == ".wav") {
        AudioFile::writeWav(buffer, target, true);
    } else {
        const auto wav = work_ / (target.stem().string() + "-" + entry.hash.substr(0, 8) + ".wav");
        AudioFile::writeWav(buffer, wav);
        AudioFile::encode(wav, target, ffmpeg_);
        std::filesystem::remove(wav);
    }
}
