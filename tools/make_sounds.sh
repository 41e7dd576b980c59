#!/usr/bin/env bash
# Makes the game's sounds with sox: short effects as 22050 Hz mono 16-bit WAV under
# assets/sounds/Effects/, and the background music loop as Ogg Vorbis under assets/sounds/Music/.
# The game looks a sound up by resource path, keeping its case: "Sounds/Effects/X" is
# assets/sounds/Effects/X.wav (then X.ogg), "Sounds/Music/X" is assets/sounds/Music/X.wav (then
# X.ogg).
# The committed files are what the game plays; run this again after changing a sound.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FX="$ROOT/assets/sounds/Effects"
MUSIC="$ROOT/assets/sounds/Music"
WORK="$(mktemp -d)"
if [[ -z "${KEEP_SOUND_STEMS:-}" ]]; then
    trap 'rm -rf "$WORK"' EXIT
else
    echo "stems kept in $WORK"
fi
mkdir -p "$FX" "$MUSIC"

RATE=22050
FMT=(-r "$RATE" -c 1 -b 16)
# Repeatable noise, so making the sounds again gives the same files.
sox() { command sox -R "$@"; }

# finish NAME PEAK-DB [SOX-EFFECTS...]: the work file NAME.wav, through any last effects, as the
# game's effect with its peak at PEAK-DB. Frequent, harsh sounds sit lower than rare ones.
finish() {
    local name="$1" peak="$2"
    shift 2
    sox "$WORK/$name.wav" "$FX/$name.wav" "$@" gain -n "$peak"
}

# effect NAME PEAK-DB SOX-EFFECTS...: one synthesized sound; each ends on a fade, never a click.
effect() {
    local name="$1" peak="$2"
    shift 2
    sox -n "${FMT[@]}" "$WORK/$name.wav" "$@"
    finish "$name" "$peak"
}

# --- effects -----------------------------------------------------------------------------

# A soft wooden tick for every button.
effect btn_click -4 synth 0.05 sine 1500:900 synth 0.05 pinknoise mix fade 0 0.05 0.04 vol 0.7

# Bowstring twang and the arrow's whoosh.
sox -n "${FMT[@]}" "$WORK/twang.wav" synth 0.12 pluck 330 fade 0 0.12 0.08
sox -n "${FMT[@]}" "$WORK/whoosh.wav" synth 0.22 pinknoise band 2600 1800 fade q 0.03 0.22 0.16 vol 0.6
sox -m "$WORK/twang.wav" "$WORK/whoosh.wav" "$WORK/arrow_shot.wav"
finish arrow_shot -5

# The beam tower's electric hum.
effect beam_hum -6 synth 0.7 sawtooth 110 synth 0.7 sine mix 221 tremolo 30 60 lowpass 1600 \
    fade q 0.05 0.7 0.15

# A short sharp blast.
effect blast -3 synth 0.45 brownnoise synth 0.45 sine mix 90:40 lowpass 1800 overdrive 8 \
    fade q 0 0.45 0.4

# Roaring flame.
effect flame -5 synth 0.6 pinknoise band 900 1200 tremolo 13 40 fade q 0.06 0.6 0.3

# The mortar's deep thump.
effect mortar_shot -3 synth 0.4 sine 140:45 synth 0.4 brownnoise mix lowpass 700 fade q 0 0.4 0.35

# The shell's explosion: rumble and crackle.
sox -n "${FMT[@]}" "$WORK/boom.wav" synth 0.9 brownnoise synth 0.9 sine mix 60:28 \
    lowpass 900 overdrive 12 fade q 0 0.9 0.8
sox -n "${FMT[@]}" "$WORK/crackle.wav" synth 0.5 whitenoise vol 0.25 highpass 2500 fade q 0 0.5 0.45
sox -m "$WORK/boom.wav" "$WORK/crackle.wav" "$WORK/mortar_hit.wav"
finish mortar_hit -2

# A glassy, rising chime for the ice ball.
effect ice_shot -5 synth 0.35 sine 1400:2600 synth 0.35 sine mix 2100:3900 tremolo 24 50 \
    fade q 0 0.35 0.3

# The slowing aura's low pulse.
effect slow_aura -6 synth 0.8 sine 330:220 synth 0.8 sine mix 165:110 tremolo 5 70 fade q 0.1 0.8 0.3

# The sniper's crack with a short ring.
sox -n "${FMT[@]}" "$WORK/crack.wav" synth 0.05 whitenoise vol 0.7 highpass 1200 fade q 0 0.05 0.04
sox -n "${FMT[@]}" "$WORK/ring.wav" synth 0.3 square 880:330 vol 0.4 lowpass 2500 fade q 0 0.3 0.28
sox -m "$WORK/crack.wav" "$WORK/ring.wav" "$WORK/sniper_shot.wav"
finish sniper_shot -4

# An enemy takes a hit, and falls.
effect enemy_hit -7 synth 0.09 square 320:160 vol 0.6 lowpass 2500 fade q 0 0.09 0.07
effect enemy_death -6 synth 0.45 square 420:70 vol 0.6 lowpass 2000 tremolo 18 40 fade q 0 0.45 0.35

# Coins: two bright notes, B5 then E6.
sox -n "${FMT[@]}" "$WORK/coin1.wav" synth 0.07 square 987.77 vol 0.5 lowpass 4000
sox -n "${FMT[@]}" "$WORK/coin2.wav" synth 0.25 square 1318.51 vol 0.5 lowpass 4000 fade q 0 0.25 0.22
sox "$WORK/coin1.wav" "$WORK/coin2.wav" "$WORK/coin.wav"
finish coin -8

# The home is struck: a low buzz.
effect home_damage -3 synth 0.4 square 95 synth 0.4 sawtooth mix 60 vol 0.6 lowpass 900 tremolo 22 60 \
    fade q 0 0.4 0.3

# tone NAME FREQ SECONDS [VOLUME]: one horn-like note of the fanfares.
tone() {
    sox -n "${FMT[@]}" "$WORK/$1.wav" synth "$3" sawtooth "$2" synth "$3" sine mix "$2" \
        lowpass 2200 fade q 0.02 "$3" 0.08 vol "${4:-0.7}"
}

# A ship's horn call: the wave is coming.
tone ws1 220 0.22
tone ws2 293.66 0.22
tone ws3 440 0.6
sox "$WORK/ws1.wav" "$WORK/ws2.wav" "$WORK/ws3.wav" "$WORK/wave_start.wav"
finish wave_start -3 pad 0 0.5 reverb 30

# A wave cleared: a rising major arpeggio.
tone v1 523.25 0.14
tone v2 659.25 0.14
tone v3 783.99 0.14
tone v4 1046.50 0.6
sox "$WORK/v1.wav" "$WORK/v2.wav" "$WORK/v3.wav" "$WORK/v4.wav" "$WORK/victory.wav"
finish victory -3 pad 0 0.6 reverb 40

# Game over: a slow fall in a minor key.
tone g1 392.00 0.35
tone g2 311.13 0.35
tone g3 261.63 0.35
tone g4 196.00 0.9
sox "$WORK/g1.wav" "$WORK/g2.wav" "$WORK/g3.wav" "$WORK/g4.wav" "$WORK/game_over.wav"
finish game_over -3 pad 0 0.8 reverb 50

# --- the music loop ----------------------------------------------------------------------
#
# A gentle shanty in D minor, 6/8 at 80 dotted quarters a minute: 12 bars of 6 eighth notes of
# 0.25 s, 18 s in all. A concertina melody over a plucked bass on the beats and soft plucked
# chords between them, and the sea swelling under it all; a little reverb, whose tail is folded back onto the start so the loop
# has no seam.

EIGHTH=0.25
BARS=12
LOOP_SECONDS=$(echo "$BARS * 6 * $EIGHTH" | bc -l)

# Note names to frequencies (equal temperament, A4 = 440 Hz).
freq() {
    case "$1" in
        D2) echo 73.42 ;; F2) echo 87.31 ;; G2) echo 98.00 ;; A2) echo 110.00 ;;
        Bb2) echo 116.54 ;; C3) echo 130.81 ;; D3) echo 146.83 ;; E3) echo 164.81 ;;
        F3) echo 174.61 ;; G3) echo 196.00 ;; A3) echo 220.00 ;; Bb3) echo 233.08 ;;
        C4) echo 261.63 ;; Cs4) echo 277.18 ;; D4) echo 293.66 ;; E4) echo 329.63 ;;
        F4) echo 349.23 ;; G4) echo 392.00 ;; A4) echo 440.00 ;; Bb4) echo 466.16 ;;
        C5) echo 523.25 ;; Cs5) echo 554.37 ;; D5) echo 587.33 ;; E5) echo 659.25 ;;
        F5) echo 698.46 ;; G5) echo 783.99 ;;
        *) echo "unknown note $1" >&2; exit 1 ;;
    esac
}

# track NAME VOICE "NOTE:EIGHTHS ..." : one line of notes laid end to end; "R" is a rest.
track() {
    local name="$1" voice="$2" notes="$3" parts=() i=0
    for item in $notes; do
        local note="${item%%:*}" count="${item##*:}"
        local seconds
        seconds=$(echo "$count * $EIGHTH" | bc -l)
        local part="$WORK/${name}_$(printf %03d $i).wav"
        if [[ "$note" == R ]]; then
            sox -n "${FMT[@]}" "$part" trim 0 "$seconds"
        else
            "$voice" "$(freq "$note")" "$seconds" "$part"
        fi
        parts+=("$part")
        i=$((i + 1))
    done
    sox "${parts[@]}" "$WORK/$name.wav"
}

# A reedy concertina: triangle and a little square, softened, with a slow bellows wobble and
# a soft attack.
concertina() {
    sox -n "${FMT[@]}" "$3" synth "$2" triangle "$1" synth "$2" square mix "$1" lowpass 1800 \
        tremolo 5 12 fade q 0.03 "$2" 0.08 vol 0.5
}
# A plucked string for the bass and the chords.
pluck() {
    sox -n "${FMT[@]}" "$3" synth "$2" pluck "$1" fade 0 "$2" 0.05 vol 0.8
}

MELODY="A4:2 A4:1 D5:2 E5:1  E5:2 D5:1 C5:3  D5:2 F5:1 E5:2 D5:1  E5:3 Cs5:2 A4:1
        A4:2 A4:1 D5:2 E5:1  F5:2 E5:1 D5:2 C5:1  D5:2 C5:1 Bb4:3  A4:5 R:1
        F5:2 E5:1 D5:2 C5:1  E5:2 D5:1 C5:2 G4:1  F4:2 G4:1 A4:2 Cs5:1  D5:4 R:2"
# Root on each beat, the fifth on the second; bar 11 turns from B-flat to A.
BASS="D3:3 A2:3  C3:3 G2:3  D3:3 A2:3  A2:3 E3:3
      D3:3 A2:3  C3:3 G2:3  Bb2:3 F2:3  A2:3 E3:3
      F2:3 C3:3  C3:3 G2:3  Bb2:3 A2:3  D3:3 A2:3"
# Chords on the off-beats: two notes of each bar's triad, plucked together.
CHORD_LOW="R:2 F3:1 R:2 F3:1  R:2 E3:1 R:2 E3:1  R:2 F3:1 R:2 F3:1  R:2 Cs4:1 R:2 Cs4:1
           R:2 F3:1 R:2 F3:1  R:2 E3:1 R:2 E3:1  R:2 F3:1 R:2 F3:1  R:2 Cs4:1 R:2 Cs4:1
           R:2 A3:1 R:2 A3:1  R:2 E3:1 R:2 E3:1  R:2 F3:1 R:2 E3:1  R:2 F3:1 R:2 F3:1"
CHORD_HIGH="R:2 A3:1 R:2 A3:1  R:2 G3:1 R:2 G3:1  R:2 A3:1 R:2 A3:1  R:2 E4:1 R:2 E4:1
            R:2 A3:1 R:2 A3:1  R:2 G3:1 R:2 G3:1  R:2 D4:1 R:2 D4:1  R:2 E4:1 R:2 E4:1
            R:2 C4:1 R:2 C4:1  R:2 G3:1 R:2 G3:1  R:2 D4:1 R:2 Cs4:1  R:2 A3:1 R:2 A3:1"

track melody concertina "$MELODY"
track bass pluck "$BASS"
track chord_low pluck "$CHORD_LOW"
track chord_high pluck "$CHORD_HIGH"

# The waves under it all: brown noise swelling slowly, twice per loop.
SWELL=$(echo "2 / $LOOP_SECONDS" | bc -l)
sox -n "${FMT[@]}" "$WORK/sea.wav" synth "$LOOP_SECONDS" brownnoise lowpass 500 \
    tremolo "$SWELL" 80 vol 0.25

sox -m -v 0.45 "$WORK/melody.wav" -v 0.5 "$WORK/bass.wav" -v 0.22 "$WORK/chord_low.wav" \
    -v 0.22 "$WORK/chord_high.wav" -v 0.3 "$WORK/sea.wav" "$WORK/mix.wav"

# Reverb with 2 s of tail, then the tail added onto the loop's start.
sox "$WORK/mix.wav" "$WORK/wet.wav" pad 0 2 gain -3 reverb 35 50 80
sox "$WORK/wet.wav" "$WORK/body.wav" trim 0 "$LOOP_SECONDS"
sox "$WORK/wet.wav" "$WORK/tail.wav" trim "$LOOP_SECONDS"
sox "$WORK/tail.wav" "$WORK/tail_full.wav" pad 0 "$(echo "$LOOP_SECONDS - 2" | bc -l)"
sox -m -v 1 "$WORK/body.wav" -v 1 "$WORK/tail_full.wav" "$WORK/loop.wav" trim 0 "$LOOP_SECONDS"
sox "$WORK/loop.wav" -C 2 "$MUSIC/sea_loop.ogg" gain -n -4

ls -l "$FX" "$MUSIC"
