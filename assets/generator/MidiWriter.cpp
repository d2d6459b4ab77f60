/*
 * Writes a format-1 Standard MIDI File: a header, then a conductor track with title, tempo and
 * meta events, then one track for each MidiTrack. Each part track sets its program and controllers
 * at tick 0, then writes its notes as sorted on and off events with delta times. Every chunk is
 * built in memory and the whole file is written at the end, so a failure leaves no half-written
 * chunk in the buffer.
 */
#include "MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <tuple>

#include "TomlRead.h"

using tomlread::RecipeError;

namespace {

constexpr int kTicksPerBeat = 480;

// Writes 7-bit groups most significant first, with the high bit set on all but the last; 200
// becomes 0x81 0x48, and five bytes cover any 32-bit value.
void variableLength(std::string& out, uint32_t value) {
    char bytes[5];
    int n = 0;
    bytes[n++] = static_cast<char>(value & 0x7f);
    while (value >>= 7) bytes[n++] = static_cast<char>((value & 0x7f) | 0x80);
    while (n) out.push_back(bytes[--n]);
}

void bigEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string chunk(const char* id, const std::string& data) {
    std::string out(id, 4);
    bigEndian(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

// A meta event at delta 0: 0xFF, its type, a variable-length size, then the raw bytes.
void meta(std::string& track, int type, const std::string& text) {
    variableLength(track, 0);
    track.push_back(static_cast<char>(0xff));
    track.push_back(static_cast<char>(type));
    variableLength(track, static_cast<uint32_t>(text.size()));
    track += text;
}

}  // namespace

void MidiWriter::write(const std::filesystem::path& path, const std::string& title, double tempo,
                       const std::vector<MidiTrack>& tracks) {
    if (tempo <= 0) throw RecipeError("tempo must be positive");
    std::string file;
    {
        std::string header;
        bigEndian(header, 1, 2);
        // One more track than given, for the conductor track.
        bigEndian(header, static_cast<uint32_t>(tracks.size() + 1), 2);
        bigEndian(header, kTicksPerBeat, 2);
        file += chunk("MThd", header);
    }
    {
        std::string conductor;
        meta(conductor, 0x03, title);
        std::string tempoBytes;
        // Tempo is stored as microseconds per beat in three bytes; 120 beats per minute gives
        // 500000.
        bigEndian(tempoBytes, static_cast<uint32_t>(std::lround(60'000'000.0 / tempo)), 3);
        meta(conductor, 0x51, tempoBytes);
        meta(conductor, 0x58, std::string("\x04\x02\x18\x08", 4));
        meta(conductor, 0x2f, "");
        file += chunk("MTrk", conductor);
    }
    for (const MidiTrack& t : tracks) {
        std::string data;
        meta(data, 0x03, t.name);
        // The channel is masked to 0..15; no program change is sent on channel 9, the drum
        // channel.
        const int ch = t.channel & 0x0f;
        auto controller = [&](int number, int value) {
            variableLength(data, 0);
            data.push_back(static_cast<char>(0xb0 | ch));
            data.push_back(static_cast<char>(number));
            data.push_back(static_cast<char>(std::clamp(value, 0, 127)));
        };
        if (ch != 9) {
            variableLength(data, 0);
            data.push_back(static_cast<char>(0xc0 | ch));
            data.push_back(static_cast<char>(t.program & 0x7f));
        }
        // Controller 7 (volume): 0.8 becomes 80, and values above 1 can reach 125.
        controller(7, static_cast<int>(std::lround(100 * std::clamp(t.volume, 0.0, 1.25))));
        // Controller 10 (pan): -1 gives 1, 0 gives 64 and 1 gives 127.
        controller(10, static_cast<int>(std::lround(64 + 63 * std::clamp(t.pan, -1.0, 1.0))));
        controller(91, 48);
        // (tick, 0 = off / 1 = on, pitch, velocity): offs sort before ons at the same tick.
        std::vector<std::tuple<long, int, int, int>> events;
        for (const ScoreNote& n : t.notes) {
            if (n.pitch < 0) continue;
            const long on = std::lround(n.beat * kTicksPerBeat);
            // A note lasts at least one tick, so a very short note never has its off event at or
            // before its on event.
            const long off = std::max(on + 1, std::lround((n.beat + n.beats) * kTicksPerBeat));
            const int velocity =
                std::clamp(static_cast<int>(std::lround(n.velocity * 127)), 1, 127);
            events.emplace_back(on, 1, n.pitch, velocity);
            events.emplace_back(off, 0, n.pitch, 0);
        }
        // Tuples sort by tick, then with off (0) before on (1), so a note that ends as the same
        // pitch starts again is released before it is struck.
        std::sort(events.begin(), events.end());
        long now = 0;
        for (const auto& [tick, on, pitch, velocity] : events) {
            // Delta times are relative to the previous event; a note-off carries velocity 64.
            variableLength(data, static_cast<uint32_t>(tick - now));
            now = tick;
            data.push_back(static_cast<char>((on ? 0x90 : 0x80) | ch));
            data.push_back(static_cast<char>(pitch));
            data.push_back(static_cast<char>(on ? velocity : 64));
        }
        meta(data, 0x2f, "");
        file += chunk("MTrk", data);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out) throw RecipeError("cannot write " + path.string());
}
