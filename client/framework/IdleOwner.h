// The idle tasks of a client program: objects that want to be called when the program has
// nothing else to do. The owner keeps pointers only; whoever adds an idler removes it
// before it goes.
#pragma once

#include <vector>

namespace client {

class IdleOwner {
public:
    class Idler {
    public:
        virtual ~Idler() = default;
        // True when more idle work is pending and the idler wants to be called again soon.
        virtual bool DoIdle() = 0;
    };

    virtual ~IdleOwner() = default;

    // Calls every idler once, in order, even after one asked for more; true when one did.
    // An idler removed during the pass is not called after its removal.
    virtual bool RunIdlers();
    // Appends the idler; one added twice is called twice.
    virtual void AddIdler(Idler* idler);
    // Removes the first entry of the idler, if any.
    virtual void RemoveIdler(Idler* idler);
    virtual void RemoveAllIdlers();

    std::size_t IdlerCount() const { return idlers_.size(); }

private:
    std::vector<Idler*> idlers_;
};

} // namespace client
