#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace audiotest {

// A runtime on the shipped assets with a fresh audio device, opened on first use with the
// driver a test picks. The environment and the device are put back afterwards, so later tests
// start from a closed device.
class AudioTest : public ::testing::Test {
protected:
    static constexpr int kMaxWaits = 400;  // of 10 ms: the bound on waiting for the mixer

    AudioTest() {
        runtime.log().SetEchoToStderr(false);
        runtime.resources().SetAssetRoot(std::filesystem::path(SKERRY_SOURCE_DIR) / "assets");
    }

    void SetUp() override {
        engine::AudioSystem::Instance().SetDeviceFactory(
            [] { return std::make_unique<engine::SdlAudioDevice>(); });
        engine::AudioSystem::Instance().SetEffectsVolume(1.0f);
        engine::AudioSystem::Instance().SetMusicVolume(1.0f);
        SaveEnv("SDL_AUDIODRIVER", savedDriver_);
        SaveEnv("SDL_DISKAUDIOFILE", savedDiskFile_);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skerry-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        tempDir_ = pattern;
    }

    void TearDown() override {
        engine::AudioSystem::Instance().SetDeviceFactory(nullptr);
        RestoreEnv("SDL_AUDIODRIVER", savedDriver_);
        RestoreEnv("SDL_DISKAUDIOFILE", savedDiskFile_);
        std::error_code error;
        std::filesystem::remove_all(tempDir_, error);
    }

    // Must come before the first use of audio in the test.
    void UseDriver(const std::string& driver) { setenv("SDL_AUDIODRIVER", driver.c_str(), 1); }
    // The disk driver: the mixed samples go to a file as they are played, in real time.
    void UseDiskDriver() {
        UseDriver("disk");
        setenv("SDL_DISKAUDIOFILE", diskFile().c_str(), 1);
    }
    std::string diskFile() const { return (tempDir_ / "mixed.raw").string(); }

    // The device's signed 16-bit samples written so far.
    std::vector<std::int16_t> DiskSamples() const {
        std::ifstream in(diskFile(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> samples(bytes.size() / 2);
        if (!samples.empty()) {
            std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        }
        return samples;
    }

    static double Rms(const std::vector<std::int16_t>& samples, std::size_t from) {
        if (from >= samples.size()) {
            return 0.0;
        }
        double sum = 0.0;
        for (std::size_t i = from; i < samples.size(); ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        return std::sqrt(sum / static_cast<double>(samples.size() - from));
    }

    // Lets the audio thread run, 10 ms at a time, until `done` holds or the bound is reached;
    // the caller asserts on the outcome, never on how long it took.
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < kMaxWaits; ++i) {
            if (done()) {
                return true;
            }
            SDL_Delay(10);
        }
        return done();
    }

    // Frames of real time, so the mixer moves on as the game does.
    bool FramesUntil(const std::function<bool()>& done) {
        return WaitFor([&] {
            runtime.Frame(0.01);
            return done();
        });
    }

    std::vector<std::string> LinesWith(engine::LogLevel level, const std::string& text) const {
        std::vector<std::string> found;
        for (const auto& line : capture.lines()) {
            if (line.level == level && line.text.find(text) != std::string::npos) {
                found.push_back(line.text);
            }
        }
        return found;
    }

    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Test");
    engine::LogCapture capture{runtime.log()};

private:
    static void SaveEnv(const char* name, std::optional<std::string>& saved) {
        const char* value = std::getenv(name);
        saved = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void RestoreEnv(const char* name, const std::optional<std::string>& saved) {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::filesystem::path tempDir_;
    std::optional<std::string> savedDriver_;
    std::optional<std::string> savedDiskFile_;
};

}  // namespace audiotest
