// The hand-over of listener notifications from the audio thread to the editor. Notifications that
// arise while a thread runs as the audio thread (MIDI monitors, controller learn, loads and
// automation received there) must not run editor code on it; they are copied into a bounded
// lock-free queue instead and delivered by the editor's next idle pass, in the order they arose.
// The audio side never blocks and never allocates: when the queue is full the notification is
// dropped and counted.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

class CQRVHost;
class CY5HostListener;

namespace y5 {

// Marks the calling thread as the audio thread for a scope (the render and MIDI entry points):
// host notifications sent on it inside the scope are deferred. Scopes nest.
class AudioThreadScope {
public:
    AudioThreadScope() { ++depth_; }
    ~AudioThreadScope() { --depth_; }
    AudioThreadScope(const AudioThreadScope&) = delete;
    AudioThreadScope& operator=(const AudioThreadScope&) = delete;

    static bool IsActive() { return depth_ > 0; }

private:
    static thread_local int depth_;
};

// One notification with copies of its arguments. A listener operation takes at most six values
// and at most one text; the text is copied (names and category texts are short; a longer one is
// cut at kTextCapacity - 1 characters).
struct HostNotification {
    static constexpr size_t kMaxArgs = 6;
    static constexpr size_t kTextCapacity = 64;
    using Call = void (*)(CY5HostListener& listener, const HostNotification& notification);
    // A call on the host itself instead of one per listener (the layer manager's mode and page).
    using HostCall = void (*)(CQRVHost& host, const HostNotification& notification);

    Call call = nullptr;
    HostCall hostCall = nullptr;
    // The operation called: a member-function pointer of the listener or a plain function taking
    // the listener first, as bytes (its type is known to `call` alone).
    alignas(8) unsigned char operation[2 * sizeof(void*)] = {};
    int64_t args[kMaxArgs] = {};
    char text[kTextCapacity] = {};
};

// What a listener operation looks like: a member function of the listener (or of its base) or a
// plain function taking the listener first; Pointer is the type it is stored and called as.
template <class Operation> struct ListenerOperation;

template <class Class, class... Params> struct ListenerOperation<void (Class::*)(Params...)> {
    using Pointer = void (CY5HostListener::*)(Params...);
    using ParamTuple = std::tuple<Params...>;
    template <class... Args> static void Invoke(CY5HostListener& l, Pointer op, Args&&... args) {
        (l.*op)(std::forward<Args>(args)...);
    }
};

template <class... Params> struct ListenerOperation<void (*)(CY5HostListener&, Params...)> {
    using Pointer = void (*)(CY5HostListener&, Params...);
    using ParamTuple = std::tuple<Params...>;
    template <class... Args> static void Invoke(CY5HostListener& l, Pointer op, Args&&... args) {
        op(l, std::forward<Args>(args)...);
    }
};

namespace detail {

template <class Param> constexpr bool kIsText = std::is_same_v<std::decay_t<Param>, const char*>;

template <class Param, class Arg> void PackArg(HostNotification& n, size_t i, Arg arg) {
    if constexpr (kIsText<Param>) {
        const char* text = arg;
        n.args[i] = text ? 1 : 0;
        if (text) {
            const size_t length = strnlen(text, HostNotification::kTextCapacity - 1);
            std::memcpy(n.text, text, length);
            n.text[length] = 0;
        }
    } else {
        static_assert(std::is_integral_v<Param> && sizeof(Param) <= sizeof(int64_t));
        n.args[i] = static_cast<int64_t>(static_cast<Param>(arg));
    }
}

template <class Param> Param UnpackArg(const HostNotification& n, size_t i) {
    if constexpr (kIsText<Param>)
        return n.args[i] ? n.text : nullptr;
    else
        return static_cast<Param>(n.args[i]);
}

template <class Operation, class... Params, size_t... I>
void CallStored(CY5HostListener& l, const HostNotification& n, std::index_sequence<I...>) {
    typename ListenerOperation<Operation>::Pointer op;
    std::memcpy(&op, n.operation, sizeof(op));
    ListenerOperation<Operation>::Invoke(l, op, UnpackArg<Params>(n, I)...);
}

template <class Operation, class Tuple> struct Stored;
template <class Operation, class... Params> struct Stored<Operation, std::tuple<Params...>> {
    static_assert((0 + ... + (kIsText<Params> ? 1 : 0)) <= 1, "at most one text");
    static void Call(CY5HostListener& l, const HostNotification& n) {
        CallStored<Operation, Params...>(l, n, std::index_sequence_for<Params...>{});
    }
    template <class... Args, size_t... I>
    static void Pack(HostNotification& n, std::index_sequence<I...>, Args... args) {
        (PackArg<Params>(n, I, args), ...);
    }
};

} // namespace detail

// A notification of `operation` with `args`, copied so that it can be delivered later.
template <class Operation, class... Args> HostNotification MakeNotification(Operation operation, Args... args) {
    using Traits = ListenerOperation<Operation>;
    using Params = typename Traits::ParamTuple;
    using Store = detail::Stored<Operation, Params>;
    static_assert(sizeof...(Args) == std::tuple_size_v<Params>, "one argument per parameter");
    static_assert(sizeof...(Args) <= HostNotification::kMaxArgs);
    const typename Traits::Pointer op = operation;
    static_assert(sizeof(op) <= sizeof(HostNotification::operation));
    HostNotification n;
    n.call = &Store::Call;
    std::memcpy(n.operation, &op, sizeof(op));
    Store::Pack(n, std::index_sequence_for<Args...>{}, args...);
    return n;
}

// A bounded queue of notifications for any number of writers and one reader, without locks: each
// cell carries a sequence number that tells writers and the reader whose turn it is.
class HostNotificationQueue {
public:
    static constexpr size_t kCapacity = 1024; // a power of two

    HostNotificationQueue();

    // False, the queue unchanged, when it is full; never blocks.
    bool Push(const HostNotification& n);
    // False when empty.
    bool Pop(HostNotification& n);
    uint64_t GetDroppedCount() const { return dropped_.load(std::memory_order_relaxed); }
    void CountDropped() { dropped_.fetch_add(1, std::memory_order_relaxed); }

private:
    struct Cell {
        std::atomic<size_t> sequence;
        HostNotification notification;
    };

    std::unique_ptr<Cell[]> cells_;
    alignas(64) std::atomic<size_t> writePosition_{0};
    alignas(64) std::atomic<size_t> readPosition_{0};
    std::atomic<uint64_t> dropped_{0};
};

} // namespace y5
