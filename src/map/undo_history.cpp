#include "map/undo_history.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

namespace {

// A step keeps its changed runs in one block: for each run its offset and length (4 bytes
// each) and then its bytes as old XOR new. With the record in the step's after state XOR
// gives the before state and back, so one copy of the bytes serves undo and redo.
struct STEP {
  std::vector<uint8_t> runs;
  MAP_CONTEXT before, after;
  unsigned long serial;  // names the state after this step
};

// Two changed runs closer than a run's header are kept as one.
enum { RUN_HEADER = 8, MERGE_GAP = RUN_HEADER };

MAP_DATA shadow;
MAP_CONTEXT shadow_context;
std::deque<STEP> steps;  // oldest first; the first `applied` are done, the rest undone
size_t applied;
size_t held_bytes;
unsigned long next_serial, first_serial;  // first_serial names the state before the oldest step
// For each document, the state its file holds: undoing a Load goes back to the map before
// it, which may be just as its own file has it.
std::map<int, unsigned long> saved_serials = {{0, 0}};  // as a fresh history has it
const unsigned long NO_STATE = ~0ul;                    // no state is ever named by this serial
std::vector<uint8_t> scratch_runs;
unsigned long shadow_changes;  // counts every change of the shadow

size_t step_bytes(const STEP &step) { return sizeof step + step.runs.capacity(); }

unsigned long current_serial() { return applied ? steps[applied - 1].serial : first_serial; }

bool same_context(MAP_CONTEXT a, MAP_CONTEXT b) { return a.background == b.background && a.document == b.document; }

void put_u32(std::vector<uint8_t> &out, uint32_t value) {
  uint8_t bytes[4];
  std::memcpy(bytes, &value, 4);
  out.insert(out.end(), bytes, bytes + 4);
}

uint32_t get_u32(const uint8_t *in) {
  uint32_t value;
  std::memcpy(&value, in, 4);
  return value;
}

// First offset from `at` where the two differ, or size.
size_t first_difference(const uint8_t *a, const uint8_t *b, size_t at, size_t size) {
  enum { BLOCK = 64 };
  while (at + BLOCK <= size && std::memcmp(a + at, b + at, BLOCK) == 0) at += BLOCK;
  while (at < size && a[at] == b[at]) at++;
  return at;
}

// The runs where `now` differs from `was`, as a step stores them.
void collect_runs(const uint8_t *now, const uint8_t *was, size_t size, std::vector<uint8_t> &out) {
  out.clear();
  for (size_t start = first_difference(now, was, 0, size); start < size;) {
    size_t last = start;
    for (size_t at = start + 1; at < size && at - last <= MERGE_GAP; at++)
      if (now[at] != was[at]) last = at;
    const size_t length = last - start + 1;
    put_u32(out, static_cast<uint32_t>(start));
    put_u32(out, static_cast<uint32_t>(length));
    for (size_t i = start; i <= last; i++) out.push_back(now[i] ^ was[i]);
    start = first_difference(now, was, last + 1, size);
  }
}

// Calls flip(offset, length, bits) for each of the step's runs.
template <typename Flip>
void for_each_run(const STEP &step, Flip flip) {
  for (const uint8_t *run = step.runs.data(), *end = run + step.runs.size(); run < end;) {
    const uint32_t offset = get_u32(run), length = get_u32(run + 4);
    const uint8_t *bits = run + RUN_HEADER;
    flip(offset, length, bits);
    run = bits + length;
  }
}

// Flips the step's runs in `record`: from the state after the step to the one before, or back.
void flip_runs(const STEP &step, MAP_DATA &record) {
  uint8_t *flipped = reinterpret_cast<uint8_t *>(&record);
  for_each_run(step, [&](uint32_t offset, uint32_t length, const uint8_t *bits) {
    for (uint32_t i = 0; i < length; i++) flipped[offset + i] ^= bits[i];
  });
}

// Flips the step's runs in the shadow and copies them to `map`.
void apply_runs(const STEP &step, MAP_DATA &map) {
  flip_runs(step, shadow);
  for_each_run(step, [&](uint32_t offset, uint32_t length, const uint8_t *) {
    std::memcpy(reinterpret_cast<uint8_t *>(&map) + offset, reinterpret_cast<uint8_t *>(&shadow) + offset, length);
  });
}

// The saved point's record, made for the state `made_at` with the saved state `made_for`;
// a history started afresh makes it again.
MAP_DATA saved_point;
unsigned long made_for = NO_STATE, made_at = NO_STATE;

void drop_oldest_step() {
  first_serial = steps.front().serial;
  held_bytes -= step_bytes(steps.front());
  steps.pop_front();
  applied--;
}

void drop_redo_list() {
  while (steps.size() > applied) {
    held_bytes -= step_bytes(steps.back());
    steps.pop_back();
  }
}

}  // namespace

void start_history(const MAP_DATA &map, MAP_CONTEXT context) {
  shadow_changes++;
  std::memcpy(&shadow, &map, sizeof shadow);
  shadow_context = context;
  steps.clear();
  applied = 0;
  held_bytes = 0;
  next_serial = 1;
  first_serial = 0;
  saved_serials.clear();
  saved_serials[context.document] = first_serial;
  made_for = made_at = NO_STATE;
}

bool end_action(const MAP_DATA &map, MAP_CONTEXT context) {
  collect_runs(reinterpret_cast<const uint8_t *>(&map), reinterpret_cast<const uint8_t *>(&shadow), sizeof map,
               scratch_runs);
  if (scratch_runs.empty() && same_context(context, shadow_context)) return false;
  drop_redo_list();
  STEP step;
  step.runs.assign(scratch_runs.begin(), scratch_runs.end());
  step.before = shadow_context;
  step.after = context;
  step.serial = next_serial++;
  held_bytes += step_bytes(step);
  steps.push_back(std::move(step));
  applied++;
  shadow_changes++;
  std::memcpy(&shadow, &map, sizeof shadow);
  shadow_context = context;
  while (steps.size() > 1 && (steps.size() > HISTORY_STEPS || held_bytes > HISTORY_BYTES)) drop_oldest_step();
  return true;
}

bool undo_edit(MAP_DATA &map, MAP_CONTEXT &context) {
  end_action(map, context);
  if (applied == 0) return false;
  const STEP &step = steps[--applied];
  shadow_changes++;
  apply_runs(step, map);
  context = shadow_context = step.before;
  return true;
}

bool redo_edit(MAP_DATA &map, MAP_CONTEXT &context) {
  // A pending edit is a new action, which drops the redo list.
  end_action(map, context);
  if (applied == steps.size()) return false;
  const STEP &step = steps[applied++];
  shadow_changes++;
  apply_runs(step, map);
  context = shadow_context = step.after;
  return true;
}

int undo_steps_held() { return static_cast<int>(applied); }
int redo_steps_held() { return static_cast<int>(steps.size() - applied); }

size_t history_bytes() { return held_bytes; }
size_t newest_step_bytes() { return steps.empty() ? 0 : step_bytes(steps.back()); }

void mark_map_saved() { saved_serials[shadow_context.document] = current_serial(); }

bool map_has_unsaved_edits() {
  auto saved = saved_serials.find(shadow_context.document);
  return saved == saved_serials.end() || saved->second != current_serial();
}

void mark_map_unsaved() { saved_serials[shadow_context.document] = NO_STATE; }

bool action_pending(const MAP_DATA &map) { return std::memcmp(&map, &shadow, sizeof map) != 0; }

const MAP_DATA &map_at_last_step() { return shadow; }

unsigned long last_step_changes() { return shadow_changes; }

const MAP_DATA *map_at_saved_point() {
  auto saved = saved_serials.find(shadow_context.document);
  if (saved == saved_serials.end() || saved->second == NO_STATE) return nullptr;
  const unsigned long wanted = saved->second, now = current_serial();
  if (wanted == now) return &shadow;
  if (wanted == made_for && now == made_at) return &saved_point;
  // The state after step `after` (-1: before the oldest step), if still held.
  long after = wanted == first_serial ? -1 : -2;
  for (size_t i = 0; i < steps.size() && after == -2; i++)
    if (steps[i].serial == wanted) after = static_cast<long>(i);
  if (after == -2) return nullptr;
  // From the shadow, which stands after step applied - 1, back or forward to it.
  std::memcpy(&saved_point, &shadow, sizeof saved_point);
  const long current = static_cast<long>(applied) - 1;
  for (long i = current; i > after; i--) flip_runs(steps[i], saved_point);
  for (long i = current + 1; i <= after; i++) flip_runs(steps[i], saved_point);
  made_for = wanted;
  made_at = now;
  return &saved_point;
}
