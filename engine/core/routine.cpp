/*
 * Drives chains of coroutines from the loop's three phases. Start wraps a routine in an entry and
 * runs it to its first wait, which records a kind, a stamp and perhaps a deadline or predicate in
 * the promise. Each pass asks Ready about an entry's leaf, the innermost routine, and Resume runs
 * it and then any parents whose child has ended. An entry that is running is only marked for
 * stopping, and finished entries stay listed until Compact.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Returning normally sends the routine to its final suspend, so it counts as done and a waiting
// parent continues as if the child had completed.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(fmt::format("A routine stopped on an exception: {}", e.what()));
  } catch (...) {
    Debug::LogError("A routine stopped on an unknown exception");
  }
}

// Polled like WaitUntil, so a null or already finished Coroutine still costs a wait until a later
// frame.
Routine::WaitAwaiter Routine::promise_type::await_transform(Coroutine started) {
  RoutineScheduler* s = scheduler;
  return {WaitKind::Until, 0, [s, started] { return !s->IsRunning(started); }};
}

// The stamp keeps a wait from ending in the pass that began it. WaitForSeconds{0.5f} begun in
// frame 10 at scaled time 2.0 stores stamp 10 and until 2.5; a zero duration still waits for frame
// 11.
void Routine::WaitAwaiter::await_suspend(Handle h) {
  promise_type& p = h.promise();
  RoutineScheduler& s = *p.scheduler;
  p.wait = kind;
  p.predicate = std::move(predicate);
  switch (kind) {
    case WaitKind::FixedUpdate: p.stamp = s.fixedStamp(); break;
    case WaitKind::EndOfFrame: p.stamp = s.endOfFrameStamp(); break;
    case WaitKind::Seconds:
      p.stamp = s.frameStamp();
      p.until = s.scaledNow() + duration;
      break;
    case WaitKind::SecondsRealtime:
      p.stamp = s.frameStamp();
      p.until = s.realNow() + duration;
      break;
    default: p.stamp = s.frameStamp(); break;
  }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  promise_type& pp = parent.promise();
  promise_type& cp = child.promise();
  // The child's own waits read the scheduler and entry from its promise, so both must be set
  // before it is resumed.
  cp.scheduler = pp.scheduler;
  cp.entry = pp.entry;
  cp.parent = parent;
  pp.wait = WaitKind::Child;
  // Set before the child runs, because the child may start a child of its own and make that the
  // leaf; setting it afterwards would overwrite the deeper one.
  pp.scheduler->SetLeaf(pp.entry, child);
  // The child runs at once up to its first wait. If it finishes right away the parent goes on
  // without suspending, so a loop over instant children never grows the stack.
  child.resume();
  if (child.done()) {
    pp.scheduler->SetLeaf(pp.entry, parent);
    pp.wait = WaitKind::None;
    return false;
  }
  return true;
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

std::uint64_t RoutineScheduler::frameStamp() const { return time_.frameCount(); }
double RoutineScheduler::scaledNow() const { return time_.timeAsDouble(); }
double RoutineScheduler::realNow() const { return time_.realtimeSinceStartup(); }

Coroutine RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextId_++;
  entry->root = entry->leaf = h;
  entry->owner = owner;
  h.promise().scheduler = this;
  h.promise().entry = entry.get();
  RoutineEntry* raw = entry.get();
  std::uint64_t id = raw->id;
  // Listed before the first step runs, so code in that step can already find the routine. The
  // entry is heap-allocated, so raw stays valid if nested starts grow the vector.
  entries_.push_back(std::move(entry));
  Resume(*raw);
  return {id};
}

void RoutineScheduler::ResumeLeaf(RoutineEntry* entry) { Resume(*entry); }

void RoutineScheduler::Resume(RoutineEntry& entry) {
  // The running check stops a nested pass from resuming a coroutine that is already executing,
  // which is undefined behaviour.
  if (entry.finished || entry.running) return;
  entry.running = true;
  Routine::Handle leaf = entry.leaf;
  leaf.promise().wait = WaitKind::None;
  leaf.promise().predicate = nullptr;
  leaf.resume();
  // Finished children hand control back to their parents from here, one at a time.
  while (!entry.stopRequested) {
    // Read again each round, since a resumed parent may have begun waiting for another child. If A
    // waits for B and B for C, the end of C resumes B here, and the end of B then resumes A.
    leaf = entry.leaf;
    if (!leaf.done()) break;
    Routine::Handle parent = leaf.promise().parent;
    if (!parent) {
      entry.finished = true;
      break;
    }
    entry.leaf = parent;
    parent.promise().wait = WaitKind::None;
    parent.resume();
  }
  entry.running = false;
  // A stop asked for while the routine was executing is carried out only now, when its frame is
  // suspended and may be destroyed.
  if (entry.stopRequested || entry.finished) Finish(entry);
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
  // Marked finished and its handles cleared before destroy, because destructors in the frame may
  // call Stop or StopAll, which must then skip this entry.
  entry.finished = true;
  if (entry.root) {
    Routine::Handle root = entry.root;
    entry.root = entry.leaf = {};
    // Destroying the root frame destroys the Routine objects it holds, and with them the frames
    // of the children it was waiting for.
    root.destroy();
  }
}

void RoutineScheduler::Stop(Coroutine c) {
  if (!c) return;
  for (auto& e : entries_) {
    if (e->id != c.id || e->finished) continue;
    if (e->running) e->stopRequested = true;
    else Finish(*e);
    return;
  }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  // Goes by index because destructors run by Finish may start routines and grow the vector, which
  // would invalidate iterators.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.owner != owner || e.finished) continue;
    if (e.running) e.stopRequested = true;
    else Finish(e);
  }
}

void RoutineScheduler::StopEverything() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.finished) continue;
    if (e.running) e.stopRequested = true;
    else Finish(e);
  }
  // Removing entries during a pass would shift the indexes RunPass is walking, so that is left to
  // the end of the outermost pass.
  if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
  for (auto& e : entries_)
    if (e->id == c.id) return !e->finished && !e->stopRequested;
  return false;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (auto& e : entries_)
    if (!e->finished && !e->stopRequested) ++n;
  return n;
}

bool RoutineScheduler::Ready(const RoutineEntry& e, WaitKind phase) const {
  if (e.finished || e.running || e.stopRequested || !e.leaf) return false;
  const Routine::promise_type& p = e.leaf.promise();
  switch (phase) {
    case WaitKind::FixedUpdate: return p.wait == WaitKind::FixedUpdate && p.stamp < fixedPasses_;
    case WaitKind::EndOfFrame: return p.wait == WaitKind::EndOfFrame && p.stamp < endOfFramePasses_;
    default: break;
  }
  // Shared by the frame-based waits; predicates are therefore not called in the frame in which the
  // wait began.
  if (p.stamp >= frameStamp()) return false;
  switch (p.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return scaledNow() >= p.until;
    case WaitKind::SecondsRealtime: return realNow() >= p.until;
    // An empty predicate counts as satisfied here and in the While case, so the routine cannot
    // hang on it.
    case WaitKind::Until: return !p.predicate || p.predicate();
    case WaitKind::While: return !p.predicate || !p.predicate();
    default: return false;
  }
}

void RoutineScheduler::RunPass(WaitKind phase) {
  ++passDepth_;
  // Routines started during the pass are appended and not looked at by it.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry* e = entries_[i].get();
    if (Ready(*e, phase)) Resume(*e);
  }
  if (--passDepth_ == 0) Compact();
}

void RoutineScheduler::RunFrameWaits() { RunPass(WaitKind::NextFrame); }

void RoutineScheduler::RunFixedWaits() {
  // Counted before the pass: a wait stamped 3 is ready in pass 4, while one begun during pass 4 is
  // stamped 4 and waits for pass 5.
  ++fixedPasses_;
  RunPass(WaitKind::FixedUpdate);
}

void RoutineScheduler::RunEndOfFrameWaits() {
  ++endOfFramePasses_;
  RunPass(WaitKind::EndOfFrame);
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished && !e->running; });
}

}  // namespace engine
