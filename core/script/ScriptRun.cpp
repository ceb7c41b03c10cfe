#include "core/script/ScriptRun.h"

#include "core/script/ScriptLimits.h"
#include "core/script/binding/IsolateRecord.h"

#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-function.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-script.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace orrery {
namespace {

using Clock = std::chrono::steady_clock;

// One thread for the process that stops runs past their deadline. Arming costs a lock and, only when
// the new deadline comes before the one the thread sleeps towards, a wake-up.
class Watchdog {
public:
    static Watchdog& instance() {
        static Watchdog watchdog;
        return watchdog;
    }

    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void arm(ScriptRun::Deadline* deadline) {
        std::lock_guard lock(mutex_);
        entries_.push_back(deadline);
        if (deadline->at < scheduled_) {
            scheduled_ = deadline->at;
            wake_.notify_one();
        }
    }

    ScriptStop disarm(ScriptRun::Deadline* deadline) {
        std::lock_guard lock(mutex_);
        std::erase(entries_, deadline);
        return deadline->stop;
    }

private:
    Watchdog() : thread_([this] { loop(); }) {}

    void loop() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            scheduled_ = Clock::time_point::max();
            for (const ScriptRun::Deadline* entry : entries_) {
                if (entry->stop == ScriptStop::None)
                    scheduled_ = std::min(scheduled_, entry->at);
            }
            if (scheduled_ == Clock::time_point::max())
                wake_.wait(lock);
            else
                wake_.wait_until(lock, scheduled_);
            const Clock::time_point now = Clock::now();
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i]->stop == ScriptStop::None && entries_[i]->at <= now)
                    stopFrom(i);
            }
        }
    }

    // Runs nest: the runs that started inside an expired one on its thread are stopped with it.
    void stopFrom(size_t first) {
        const std::thread::id thread = entries_[first]->thread;
        for (size_t i = first; i < entries_.size(); ++i) {
            ScriptRun::Deadline* entry = entries_[i];
            if (entry->thread != thread || entry->stop != ScriptStop::None)
                continue;
            entry->stop = ScriptStop::TimeLimit;
            entry->isolate->TerminateExecution();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<ScriptRun::Deadline*> entries_;
    Clock::time_point scheduled_ = Clock::time_point::max();
    bool quit_ = false;
    std::thread thread_;
};

} // namespace

ScriptRun::ScriptRun(v8::Isolate* isolate)
    : isolate_(isolate), outer_(nullptr), deadline_{isolate, std::this_thread::get_id(), {}, {}} {
    if (binding::IsolateRecord* record = binding::IsolateRecord::get(isolate)) {
        outer_ = record->currentRun;
        record->currentRun = this;
    }
}

ScriptRun::~ScriptRun() {
    for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept)
        kept->slot->callable = std::move(kept->callable);
    if (binding::IsolateRecord* record = binding::IsolateRecord::get(isolate_))
        record->currentRun = outer_;
    if (stop_ == ScriptStop::None)
        return;
    // The stop ends the enclosing run of the same isolate too; only the outermost one may resume it.
    if (outer_) {
        outer_->stop_ = stop_;
        outer_->memoryLimit_ = memoryLimit_;
    } else {
        isolate_->CancelTerminateExecution();
    }
}

v8::MaybeLocal<v8::Value> ScriptRun::run(v8::Local<v8::Script> script, v8::Local<v8::Context> context) {
    deadline_.limit = scriptLimits().runTime;
    deadline_.at = Clock::now() + deadline_.limit;
    deadline_.stop = ScriptStop::None;
    Watchdog::instance().arm(&deadline_);
    v8::MaybeLocal<v8::Value> result = script->Run(context);
    if (const ScriptStop stop = Watchdog::instance().disarm(&deadline_); stop != ScriptStop::None)
        stop_ = stop;
    if (!result.IsEmpty() || stop_ == ScriptStop::None)
        return result;
    stopped_ = true;
    reportStop();
    return {};
}

void ScriptRun::keepBinding(FunctionSlot* slot, v8::Local<v8::Function> function) {
    const bool kept =
        std::any_of(kept_.begin(), kept_.end(), [slot](const Kept& k) { return k.slot == slot; });
    if (!kept)
        kept_.push_back({slot, slot->callable, v8::Global<v8::Function>(isolate_, function)});
}

void ScriptRun::stopForMemory(std::size_t limit) {
    stop_ = ScriptStop::MemoryLimit;
    memoryLimit_ = limit;
    isolate_->TerminateExecution();
}

void ScriptRun::reportStop() const {
    if (stop_ == ScriptStop::TimeLimit)
        spdlog::error("JavaScript Error: Script stopped: it ran longer than the time limit of {} seconds.",
                      double(deadline_.limit.count()) / 1000.0);
    else
        spdlog::error("JavaScript Error: Script stopped: it used more memory than the limit of {} MB.",
                      memoryLimit_ >> 20);
}

} // namespace orrery
