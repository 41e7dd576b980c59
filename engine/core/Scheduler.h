#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Log;

// Seconds held as a float (as the configuration holds them) taken at their decimal value:
// 0.1f becomes 0.1, not 0.100000001, so a 0.1 s repeat lines up with game time exactly.
double DecimalSeconds(float seconds);

// Named delayed and repeating calls in game time. Each call belongs to an owner object and ends
// with it: a call whose owner has been destroyed never runs. Due calls run in due order, ties in
// the order they were scheduled; a repeating call keeps its period exactly, without drift. The
// runtime runs the due calls once per logic frame, so a call runs in the first logic frame whose
// game time reaches its due time.
class Scheduler {
public:
    explicit Scheduler(Log& log) : log_(log) {}

    void Invoke(const Object& owner, std::string name, double now, double delay,
                std::function<void()> call);
    // A period of 0 or less runs the call once every frame.
    void InvokeRepeating(const Object& owner, std::string name, double now, double firstDelay,
                         double period, std::function<void()> call);
    void CancelInvoke(const Object& owner, std::string_view name);
    void CancelInvoke(const Object& owner);
    bool IsInvoking(const Object& owner, std::string_view name) const;
    bool IsInvoking(const Object& owner) const;

    // Runs every call due at or before `now`, including repeats that fall due again meanwhile.
    void RunDue(double now);
    // Game time starts again from 0 where it was `now`: every pending call keeps what is left
    // of its delay; the calls of destroyed owners are dropped.
    void Rebase(double now);

    std::size_t pendingCount() const;

private:
    struct Entry {
        std::shared_ptr<const LifeToken> owner;
        std::string name;
        std::function<void()> call;
        double due = 0;
        double first = 0;  // a repeating call's first due time; the k-th repeat is due at
                           // first + k × period, never a running sum
        double period = 0;
        std::uint64_t repeats = 0;
        std::uint64_t order = 0;
        bool repeating = false;
        bool cancelled = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    void Push(EntryPtr entry);
    EntryPtr Pop();
    bool Live(const Entry& entry) const { return !entry.cancelled && entry.owner->alive; }
    void DropDeadEntries();

    Log& log_;
    std::vector<EntryPtr> heap_;  // min-heap on (due, order)
    std::uint64_t nextOrder_ = 0;
    std::size_t cancelledCount_ = 0;
};

}  // namespace engine
