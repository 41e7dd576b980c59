/*
 * Keeps delayed and repeating calls in a heap of shared entries with the earliest due at the
 * front. Scheduling pushes an entry and RunDue pops and runs those that have come due, pushing a
 * repeating one back before its call. Cancelling only marks an entry; marked ones leave when they
 * reach the front or in a sweep, and cancelledCount_ tells when a sweep is worthwhile.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {

namespace {

// Due times are sums of decimal seconds; a call due within this margin runs now.
constexpr double kDueTolerance = 1e-9;

// Heap order: the earliest due first, ties in scheduling order.
struct RunsLater {
    template <class P>
    bool operator()(const P& a, const P& b) const {
        // The standard heap functions keep the greatest element in front, so "greater" here has to
        // mean "runs later".
        return a->due != b->due ? a->due > b->due : a->order > b->order;
    }
};

}  // namespace

// Goes through the shortest text: 0.1f prints as "0.1", which reads back as the double nearest
// 0.1. If the text does not parse, the float is simply widened.
double DecimalSeconds(float seconds) {
    return ParseDoubleText(ShortestText(seconds)).value_or(seconds);
}

// Each push takes a fresh order number, so a repeat put back goes behind calls already waiting for
// the same due time.
void Scheduler::Push(EntryPtr entry) {
    entry->order = nextOrder_++;
    heap_.push_back(std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(), RunsLater{});
}

// The heap must not be empty.
Scheduler::EntryPtr Scheduler::Pop() {
    std::pop_heap(heap_.begin(), heap_.end(), RunsLater{});
    EntryPtr entry = std::move(heap_.back());
    heap_.pop_back();
    return entry;
}

void Scheduler::Invoke(const Object& owner, std::string name, double now, double delay,
                       std::function<void()> call) {
    auto entry = std::make_shared<Entry>();
    entry->owner = owner.lifeToken();
    entry->name = std::move(name);
    entry->call = std::move(call);
    entry->due = now + std::max(0.0, delay);
    Push(std::move(entry));
}

void Scheduler::InvokeRepeating(const Object& owner, std::string name, double now,
                                double firstDelay, double period, std::function<void()> call) {
    auto entry = std::make_shared<Entry>();
    entry->owner = owner.lifeToken();
    entry->name = std::move(name);
    entry->call = std::move(call);
    entry->due = now + std::max(0.0, firstDelay);
    entry->first = entry->due;
    entry->period = period;
    entry->repeating = true;
    Push(std::move(entry));
}

void Scheduler::CancelInvoke(const Object& owner, std::string_view name) {
    for (const EntryPtr& entry : heap_) {
        // Skipping entries already marked keeps cancelledCount_ from counting one twice.
        if (!entry->cancelled && entry->owner == owner.lifeToken() && entry->name == name) {
            entry->cancelled = true;
            ++cancelledCount_;
        }
    }
    DropDeadEntries();
}

void Scheduler::CancelInvoke(const Object& owner) {
    for (const EntryPtr& entry : heap_) {
        if (!entry->cancelled && entry->owner == owner.lifeToken()) {
            entry->cancelled = true;
            ++cancelledCount_;
        }
    }
    DropDeadEntries();
}

bool Scheduler::IsInvoking(const Object& owner, std::string_view name) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const EntryPtr& entry) {
        return Live(*entry) && entry->owner == owner.lifeToken() && entry->name == name;
    });
}

bool Scheduler::IsInvoking(const Object& owner) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const EntryPtr& entry) {
        return Live(*entry) && entry->owner == owner.lifeToken();
    });
}

std::size_t Scheduler::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(
        heap_.begin(), heap_.end(), [this](const EntryPtr& entry) { return Live(*entry); }));
}

// With 20 entries the sweep waits for 18 cancelled ones (36 against 20 + 16); a heap of fewer than
// 16 is never swept here.
void Scheduler::DropDeadEntries() {
    // Cancelled entries are normally dropped when they come due; rebuild the heap only when
    // they make up most of it, so cancelling stays cheap.
    if (cancelledCount_ * 2 < heap_.size() + 16) {
        return;
    }
    std::erase_if(heap_, [this](const EntryPtr& entry) { return !Live(*entry); });
    // Erasing breaks the heap order, so it is built anew.
    std::make_heap(heap_.begin(), heap_.end(), RunsLater{});
    cancelledCount_ = 0;
}

void Scheduler::Rebase(double now) {
    std::erase_if(heap_, [this](const EntryPtr& entry) { return !Live(*entry); });
    for (const EntryPtr& entry : heap_) {
        // Both times must shift together, since later repeats are computed from `first`. At now =
        // 100, a call with first 90, period 4 and due 102 becomes first -10, due 2, and its next
        // repeat falls at -10 + 4 × 4 = 6.
        entry->due -= now;
        entry->first -= now;
    }
    std::make_heap(heap_.begin(), heap_.end(), RunsLater{});
    cancelledCount_ = 0;
}

void Scheduler::RunDue(double now) {
    while (!heap_.empty() && heap_.front()->due <= now + kDueTolerance) {
        EntryPtr entry = Pop();
        if (entry->cancelled) {
            cancelledCount_ = cancelledCount_ > 0 ? cancelledCount_ - 1 : 0;
            continue;
        }
        // Entries of destroyed owners were never counted as cancelled, so the count stays as it
        // is.
        if (!entry->owner->alive) {
            continue;
        }
        if (entry->repeating) {
            // Rescheduled before the call, so the call can cancel its own repeats.
            ++entry->repeats;
            // With first 2 and period 0.5 the third repeat is due at 3.5. Without a positive
            // period the due time lands just past this run's limit, or the loop would never end.
            entry->due =
                entry->period > 0
                    ? entry->first + static_cast<double>(entry->repeats) * entry->period
                    : std::nextafter(now + kDueTolerance, std::numeric_limits<double>::infinity());
            Push(entry);
        }
        try {
            // The local `entry` keeps the function alive even if the call cancels itself and a
            // sweep removes the heap's copy. A standard exception is logged and the remaining due
            // calls still run.
            entry->call();
        } catch (const std::exception& error) {
            log_.Error("Exception in the scheduled call \"" + entry->name + "\": " + error.what());
        }
    }
}

}  // namespace engine
