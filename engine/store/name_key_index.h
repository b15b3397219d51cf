#pragma once
// An index from a name's key to the record it names: open addressing over one array of small
// slots, so that a look-up costs one hash and mostly one slot, and adding a name allocates
// nothing of its own. A slot holds the record and, for a key of a usual name (up to 11 bytes
// before its end mark), the key itself: a look-up of such a name reads nothing beyond its
// slot. Longer keys (each with its record and length) lie side by side in one byte string,
// their slots keeping a tag of the hash and where the key begins.
// The hash runs over the key byte by byte, so that a name being spelled can carry its hash
// along (Step) and never hash again.
//
// In a grammar of many megabytes the slots lie far beyond the caches, and most names read are
// new ones (rule heads, groups): a small filter of the tags held tells most of those apart
// without reaching the slots, and a new key waits among a few lately added ones, its slot
// asked for, until they are placed together, so that the reading does not wait for it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "store/large_array.h"

namespace mv {

class NameKeyIndex {
public:
  // The hash of a key: Seed, Step over every byte, then Finish.
  static constexpr uint64_t Seed = 0xcbf29ce484222325u;
  static uint64_t Step(uint64_t h, unsigned char byte) { return (h ^ byte) * 0x100000001b3u; }
  static uint64_t Finish(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdu;
    h ^= h >> 33;
    return h;
  }
  static uint64_t Hash(std::string_view key) {
    uint64_t h = Seed;
    for (unsigned char c : key) h = Step(h, c);
    return Finish(h);
  }

  // Where a key was looked for: the record it leads to (0 for none), and the slot that holds
  // it or that a new record for the key would take.
  struct Spot {
    int32_t Record = 0;
    size_t Slot = 0;
  };
  // One probe sequence for both finding and adding.
  Spot Seek(std::string_view key, uint64_t hash) const {
    Spot spot;
    if (Slots.empty()) return spot;
    const Shape shape = ShapeOf(key, hash);
    const uint32_t tag = shape.Tag;
    for (size_t p = 0; p < WaitingCount; ++p)
      if (Holds(Waiting[p].Held, shape, key)) {
        spot.Record = Waiting[p].Held.Record;
        spot.Slot = NoSlot;
        return spot;
      }
    if (!MayHold(tag)) {
      spot.Slot = NoSlot;
      return spot;
    }
    bool vacancy = false;
    for (size_t s = Home(tag);; s = (s + 1) & Mask()) {
      const Slot& slot = Slots[s];
      if (slot.Kind == Empty) {
        if (!vacancy) spot.Slot = s;
        return spot;
      }
      if (slot.Kind == Removed) {
        if (!vacancy) spot.Slot = s;
        vacancy = true;
        continue;
      }
      if (Holds(slot, shape, key)) {
        spot.Record = slot.Record;
        spot.Slot = s;
        return spot;
      }
    }
  }
  // key now leads to record, in the slot that Seek gave while key led nowhere (the index not
  // changed since), or, when Seek gave none, in the first free one of its run.
  void Insert(const Spot& spot, std::string_view key, uint64_t hash, int32_t record) {
    if (record < 1) return;
    bool anywhere = spot.Slot == NoSlot;
    const Shape shape = ShapeOf(key, hash);
    Slot slot;
    slot.Record = record;
    slot.Kind = shape.Kind;
    std::memcpy(slot.Bytes, shape.Bytes, sizeof slot.Bytes);
    if (shape.Kind == Long) {
      // Removed keys keep their entries until the key space runs short; the waiting keys take
      // their slots then, maybe the one spot names.
      if (Keys.size() + HeaderBytes + key.size() > KeyRoom) [[unlikely]] {
        DropRemovedEntries();
        if (Keys.size() + HeaderBytes + key.size() > KeyRoom) throw std::length_error("name index full");
        anywhere = true;
      }
      SetAt(slot, uint32_t(Keys.size()));
      const uint32_t length = uint32_t(key.size());
      char header[HeaderBytes];
      std::memcpy(header, &record, sizeof record);
      std::memcpy(header + sizeof record, &length, sizeof length);
      Keys.append(header, HeaderBytes);
      Keys.append(key);
    }
    const uint32_t tag = shape.Tag;
    if (Slots.empty() || Crowded(Used + WaitingCount + 1)) {
      Rehash(Slots.empty() ? 64 : Live * 2 + 64);
      Place(slot, tag);
    } else if (anywhere) {
      PrefetchRun(tag);
      Waiting[WaitingCount++] = WaitingKey{slot, tag};
      ++Live;
      Hold(tag);
      if (WaitingCount == WaitingRoom) PlaceWaiting();
    } else {
      if (Slots[spot.Slot].Kind == Empty) ++Used;
      Slots[spot.Slot] = slot;
      ++Live;
      Hold(tag);
    }
  }
  bool IsEmpty() const { return Live == 0; }
  // The slots held, taken or not.
  size_t SlotCount() const { return Slots.size(); }
  // The most bytes of entries the index holds; tests set a small one.
  void SetKeyRoom(size_t bytes) { KeyRoom = bytes < MaxKeyRoom ? bytes : MaxKeyRoom; }
  // Asks for the line where a look-up of the hash begins, and for the filter word it reads
  // first: beyond a few hundred thousand names the filter leaves the nearer caches too, and a
  // new name, which the filter alone answers, would otherwise wait for it.
  void Prefetch(uint64_t hash) const {
    if (Slots.empty()) return;
    const uint32_t tag = Tag(hash);
    PrefetchRun(tag);
    __builtin_prefetch(&Filter[FilterWord(tag)]);
  }

  // The record that key leads to, or 0.
  int32_t Find(std::string_view key) const { return Find(key, Hash(key)); }
  int32_t Find(std::string_view key, uint64_t hash) const { return Seek(key, hash).Record; }
  // key now leads to record, unless it leads somewhere already.
  void Add(std::string_view key, int32_t record) { Add(key, Hash(key), record); }
  void Add(std::string_view key, uint64_t hash, int32_t record) {
    if (record < 1) return;
    const Spot spot = Seek(key, hash);
    if (spot.Record == 0) Insert(spot, key, hash, record);
  }
  // key leads nowhere any more (when it led to record, or to anything when record is 0).
  void Remove(std::string_view key, int32_t record = 0) {
    PlaceWaiting();
    const Spot spot = Seek(key, Hash(key));
    if (spot.Record == 0 || (record != 0 && spot.Record != record)) return;
    Slots[spot.Slot].Kind = Removed;
    --Live;
  }
  // Empties the index. The slots and key space that names filled well are kept, cleared, for
  // the next run: the same grammar read again fills them, and clearing them costs far less than
  // fresh pages from the system. After a run that filled them little they go, unless they
  // are small: many small runs one after another would otherwise give back and take again the
  // same few kilobytes each time. A clear with nothing added since the last (a run clears at
  // its start and when its reading begins) keeps what that one kept.
  void Clear() {
    if (Used == 0 && WaitingCount == 0 && Keys.empty()) return;
    Keys.clear();
    WaitingCount = 0;
    if (!Slots.empty() && (Live * 8 >= Slots.size() || Slots.size() <= KeptSlots)) {
      std::memset(static_cast<void*>(Slots.begin()), 0, Slots.size() * sizeof(Slot));
      std::memset(static_cast<void*>(Filter.begin()), 0, Filter.size() * sizeof(uint64_t));
      if (Keys.capacity() > KeptKeyBytes && Live * 8 < Slots.size()) Keys.shrink_to_fit();
    } else {
      Slots = LargeArray<Slot>();
      Filter = LargeArray<uint64_t>();
      Keys.shrink_to_fit();
    }
    Used = Live = 0;
  }
  // What a clear keeps however little the run filled: 64 KB of slots, 64 KB of keys.
  static constexpr size_t KeptSlots = 4096;
  static constexpr size_t KeptKeyBytes = size_t(1) << 16;

private:
  // A slot: the record, what the slot holds (Kind) and its bytes. A key of 2 to 12 bytes that
  // ends in the end mark 'L' (a whole name of byte codes) is held inline: Kind is the number of
  // bytes before the mark, the bytes those, the rest zero, so that the slot and the key
  // determine each other and one compare of the twelve bytes after the record finds it. Any
  // other key is Long: its bytes hold the tag (the hash folded to 32 bits) and where its entry
  // begins in Keys; an entry is the record, the key's length and the key.
  static constexpr uint8_t Empty = 0;
  static constexpr uint8_t InlineBytes = 11;
  static constexpr uint8_t Removed = 0xFE;
  static constexpr uint8_t Long = 0xFF;
  struct Slot {
    int32_t Record = 0;
    uint8_t Kind = Empty;
    char Bytes[InlineBytes] = {};
  };
  static_assert(sizeof(Slot) == 16, "four slots a cache line");
  // What a slot for a key holds but its record, and the key's tag, which places the slot and
  // marks the filter (a table never has 2^32 slots).
  struct Shape {
    uint32_t Tag = 0;
    uint8_t Kind = Empty;
    char Bytes[InlineBytes] = {};
  };
  static constexpr size_t HeaderBytes = 2 * sizeof(uint32_t);
  static uint32_t Tag(uint64_t hash) { return uint32_t(hash ^ (hash >> 32)); }
  static Shape ShapeOf(std::string_view key, uint64_t hash) {
    Shape shape;
    shape.Tag = Tag(hash);
    if (key.size() >= 2 && key.size() <= InlineBytes + 1u && key.back() == 'L') {
      shape.Kind = uint8_t(key.size() - 1);
      std::memcpy(shape.Bytes, key.data(), key.size() - 1);
    } else {
      shape.Kind = Long;
      std::memcpy(shape.Bytes, &shape.Tag, sizeof shape.Tag);
    }
    return shape;
  }
  static uint32_t AtOf(const Slot& slot) {
    uint32_t at = 0;
    std::memcpy(&at, slot.Bytes + sizeof(uint32_t), sizeof at);
    return at;
  }
  static void SetAt(Slot& slot, uint32_t at) { std::memcpy(slot.Bytes + sizeof(uint32_t), &at, sizeof at); }
  // The tag of a held slot: an inline key is hashed again (only a growth asks).
  static uint32_t TagOf(const Slot& slot) {
    uint32_t tag = 0;
    if (slot.Kind == Long) {
      std::memcpy(&tag, slot.Bytes, sizeof tag);
      return tag;
    }
    uint64_t h = Seed;
    for (size_t i = 0; i < slot.Kind; ++i) h = Step(h, static_cast<unsigned char>(slot.Bytes[i]));
    return Tag(Finish(Step(h, 'L')));
  }
  std::string_view LongKey(const Slot& slot) const {
    const char* at = Keys.data() + AtOf(slot);
    uint32_t length = 0;
    std::memcpy(&length, at + sizeof(int32_t), sizeof length);
    return std::string_view(at + HeaderBytes, length);
  }
  // The kind and the bytes after it, read as two words: a probe compares them without a call,
  // which instrumented builds would make of a memcmp.
  static bool SameInline(const Slot& a, const Shape& b) {
    static_assert(offsetof(Slot, Bytes) == offsetof(Slot, Kind) + 1);
    static_assert(offsetof(Shape, Bytes) == offsetof(Shape, Kind) + 1);
    const char* x = reinterpret_cast<const char*>(&a) + offsetof(Slot, Kind);
    const char* y = reinterpret_cast<const char*>(&b) + offsetof(Shape, Kind);
    uint64_t x0 = 0, y0 = 0;
    uint32_t x1 = 0, y1 = 0;
    std::memcpy(&x0, x, sizeof x0);
    std::memcpy(&y0, y, sizeof y0);
    std::memcpy(&x1, x + 8, sizeof x1);
    std::memcpy(&y1, y + 8, sizeof y1);
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
  }
  bool Holds(const Slot& slot, const Shape& shape, std::string_view key) const {
    if (shape.Kind != Long) return SameInline(slot, shape);
    return slot.Kind == Long && std::memcmp(slot.Bytes, shape.Bytes, sizeof(uint32_t)) == 0 &&
           LongKey(slot) == key;
  }
  size_t Mask() const { return Slots.size() - 1; }
  // A run begins at the start of a cache line, so that a key is mostly found in the one line
  // asked for ahead; a run goes on into the next line only when its own is full.
  static constexpr size_t SlotsPerLine = 64 / sizeof(Slot);
  size_t Home(uint32_t tag) const { return tag & Mask() & ~(SlotsPerLine - 1); }
  void PrefetchRun(uint32_t tag) const { __builtin_prefetch(&Slots[Home(tag)]); }
  // The slots grow when half of them are taken, or, from DenseSlots on, three in four: a table
  // that large misses the caches whatever its load, and a look-up then waits on memory that
  // halving the table brings nearer; the few more slots a probe reads lie mostly in its line.
  static constexpr size_t DenseSlots = size_t(1) << 20;
  bool Crowded(size_t taken) const {
    return Slots.size() >= DenseSlots ? taken * 4 > Slots.size() * 3 : taken * 2 > Slots.size();
  }
  void DropRemovedEntries() {
    PlaceWaiting();
    KeySpace kept;
    kept.reserve(Keys.size() / 2);
    for (Slot& slot : Slots) {
      if (slot.Kind != Long) continue;
      const size_t bytes = HeaderBytes + LongKey(slot).size();
      const uint32_t at = uint32_t(kept.size());
      kept.append(Keys, AtOf(slot), bytes);
      SetAt(slot, at);
    }
    Keys.swap(kept);
  }
  void Place(const Slot& slot, uint32_t tag) {
    size_t s = Home(tag);
    while (Slots[s].Kind != Empty && Slots[s].Kind != Removed) s = (s + 1) & Mask();
    if (Slots[s].Kind == Empty) ++Used;
    Slots[s] = slot;
    ++Live;
    Hold(tag);
  }
  // The waiting keys take their slots, asked for when they came.
  void PlaceWaiting() {
    for (size_t p = 0; p < WaitingCount; ++p) {
      Place(Waiting[p].Held, Waiting[p].Tag);
      --Live;
    }
    WaitingCount = 0;
  }
  // At least `wanted` slots, a power of two; removed slots are left behind, and so are their
  // tags in the filter. The long keys stay where they are and are not hashed again.
  void Rehash(size_t wanted) {
    size_t size = 64;
    while (size < wanted) size *= 2;
    LargeArray<Slot> old(size);
    old.swap(Slots);
    Filter = LargeArray<uint64_t>(size / SlotsPerFilterWord);
    FilterShift = 64;
    for (size_t words = Filter.size(); words > 1; words /= 2) --FilterShift;
    Used = 0;
    Live = WaitingCount;
    // The held slots join the waiting keys and are placed a batch at a time, each one's line
    // asked for when it joins: a large table's new slots lie far beyond the caches.
    for (const Slot& slot : old) {
      if (slot.Kind == Empty || slot.Kind == Removed) continue;
      if (WaitingCount == WaitingRoom) PlaceWaiting();
      const uint32_t tag = TagOf(slot);
      PrefetchRun(tag);
      Waiting[WaitingCount++] = WaitingKey{slot, tag};
      ++Live;
    }
    PlaceWaiting();
  }
  // The filter: one 64-bit word per 16 slots (5 to 16 bits a key as the slots fill), a tag
  // setting four bits of one word, so that a look-up reads one word. Drawn from the tag alone,
  // which is all a slot keeps, so that growing needs no key again. A removed key's bits stay:
  // the filter only ever says too much.
  static constexpr size_t SlotsPerFilterWord = 16;
  static uint64_t Spread(uint32_t tag) { return uint64_t(tag) * 0x9e3779b97f4a7c15u; }
  size_t FilterWord(uint32_t tag) const { return size_t(Spread(tag) >> FilterShift); }
  static uint64_t FilterBits(uint32_t tag) {
    const uint64_t m = Spread(tag);
    return (uint64_t(1) << ((m >> 8) & 63)) | (uint64_t(1) << ((m >> 14) & 63)) |
           (uint64_t(1) << ((m >> 20) & 63)) | (uint64_t(1) << ((m >> 26) & 63));
  }
  bool MayHold(uint32_t tag) const {
    const uint64_t bits = FilterBits(tag);
    return (Filter[FilterWord(tag)] & bits) == bits;
  }
  void Hold(uint32_t tag) { Filter[FilterWord(tag)] |= FilterBits(tag); }

  LargeArray<Slot> Slots;
  LargeArray<uint64_t> Filter;
  unsigned FilterShift = 64;
  // Keys added lately whose slots are on their way; Seek gives no slot for a key the filter
  // says is not held.
  static constexpr size_t NoSlot = ~size_t(0);
  static constexpr size_t WaitingRoom = 16;
  struct WaitingKey {
    Slot Held;
    uint32_t Tag = 0;
  };
  WaitingKey Waiting[WaitingRoom];
  size_t WaitingCount = 0;
  // An entry's start fits in 32 bits.
  static constexpr size_t MaxKeyRoom = ~uint32_t(0);
  // Reached at random like the slots.
  using KeySpace = std::basic_string<char, std::char_traits<char>, LargeAllocator<char>>;
  KeySpace Keys;
  size_t KeyRoom = MaxKeyRoom;
  size_t Used = 0;  // slots not empty, removed ones too
  size_t Live = 0;  // the waiting keys too
};

}  // namespace mv
