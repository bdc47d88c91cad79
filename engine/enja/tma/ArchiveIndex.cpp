// The two bit-trie indexes of an archive: searching, neighbours in key order, and the
// node insertions and removals behind adding, updating and deleting entries.
#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/TBE_FileOperation.h"

namespace enja {

namespace {

using BadFile = TBE_File::TBEBadFileErrorException;

// Byte positions of the two node links inside an entry record, the same ones that EncodeEntry
// writes and DecodeEntry reads.
constexpr std::uint32_t kForwardNodeAt = 4;
constexpr std::uint32_t kReverseNodeAt = 8;
// An update whose source differs in letter case deletes and adds again, once.
constexpr int kDeepestAdd = 2;

std::uint32_t NodeFieldAt(bool forward) { return forward ? kForwardNodeAt : kReverseNodeAt; }

// Both indexes use this one key; the reverse index just reads its bits from the other end.
std::string KeyOf(const TBEEntry& entry) { return NormalisedText(entry.source, true); }

// Keeps the dictionary a caller's entry was found in when the entry is read again.
void Replace(TBEEntry& entry, TBEEntry found)
{
    found.dictionary = entry.dictionary;
    entry = std::move(found);
}

} // namespace

// Walks down by the key's bits until a link leads to a node whose bit is not larger than the last
// one. That link ends the walk: the node it names holds the candidate, and the node it leaves is
// the leaf parent. Only the bits named on the way are tested, so the candidate may have another
// key and callers that need a match must compare.
TBE_File::IndexSearch TBE_File::Search(std::string_view key, bool forward)
{
    std::uint32_t node = header_.Root(forward);
    std::uint32_t previous = 0;
    std::uint32_t previousBit = 0;
    for (std::uint32_t steps = NodeBound(); node != 0; --steps) {
        if (steps == 0)
            throw BadFile();
        const ArchiveNode current = ReadNode(node);
        // The root has to be exempt, because its bit may be 0 and would then equal the initial
        // previousBit.
        if (previous != 0 && current.bit <= previousBit)
            return {node, previous};
        const std::uint32_t link = current.bit == kSingleLinkBit ? current.SingleLink()
                                                                  : current.Link(KeyBit(key, current.bit, forward) != 0);
        previous = node;
        previousBit = current.bit;
        node = link;
    }
    return {};
}

// The sentence is normalised in place, so the caller gets the key back. entry receives the
// candidate whether or not its key matches.
bool TBE_File::FindCandidate(std::string& sentence, TBEEntry& entry, bool forward)
{
    Operation operation(*this, false);
    NormaliseText(sentence, true);
    if (sentence.empty())
        return false;
    const IndexSearch found = Search(sentence, forward);
    if (found.candidate == 0)
        return false;
    Replace(entry, ReadNodeEntry(found.candidate));
    return true;
}

// Even when this returns false, entry may hold the candidate that the search ended on; AddPrepared
// hands it to InsertNode.
bool TBE_File::FindEntry(std::string& sentence, TBEEntry& entry, bool forward)
{
    return FindCandidate(sentence, entry, forward) && KeyOf(entry) == sentence;
}

std::uint32_t TBE_File::LeafParent(const TBEEntry& entry, bool forward)
{
    Operation operation(*this, false);
    return Search(KeyOf(entry), forward).leafParent;
}

// Tells a branch to a child from a link that ends a search, which names the node itself or one
// whose bit is no larger. The test for 0 comes first so that no node is read at offset 0.
bool TBE_File::IsDownward(std::uint32_t from, const ArchiveNode& fromNode, std::uint32_t to)
{
    return to != 0 && to != from && ReadNode(to).bit > fromNode.bit;
}

// Follows one side as long as it is a branch, then returns the node named by the last link, which
// holds the first or last key of the subtree.
std::uint32_t TBE_File::ExtremeUnder(std::uint32_t node, bool leftmost)
{
    for (std::uint32_t steps = NodeBound();; --steps) {
        if (steps == 0)
            throw BadFile();
        const ArchiveNode current = ReadNode(node);
        const std::uint32_t near = current.Link(!leftmost);
        if (!IsDownward(node, current, near))
            return current.SingleLink(leftmost);
        node = near;
    }
}

// Works from the shape of the forward index, without comparing neighbouring keys. If the entry
// hangs on the near side of its leaf parent, the answer is on the far side; otherwise the walk
// climbs until it leaves a near side. With one-byte keys 0x41 and 0x43 under a node for bit 6,
// going on from 0x41 climbs to that node and takes its right link, which names 0x43.
bool TBE_File::Neighbour(TBEEntry& entry, bool next)
{
    Operation operation(*this, false);
    const std::uint32_t a = entry.forwardNode;
    const std::uint32_t b = Search(KeyOf(entry), true).leafParent;
    if (a == 0 || b == 0)
        return false;
    // Going up the order is going from a left link to the right one; down the order, the
    // mirror.
    const bool nearSide = !next;
    std::uint32_t target = 0;
    ArchiveNode parent = ReadNode(b);
    if (parent.Link(nearSide) == a) {
        // A single-link parent can have 0 here, which leaves target at 0 and sends the walk
        // upward.
        const std::uint32_t far = parent.Link(!nearSide);
        if (IsDownward(b, parent, far))
            target = ExtremeUnder(far, next);
        else
            target = far;
    }
    std::uint32_t child = b;
    for (std::uint32_t steps = NodeBound(); target == 0; --steps) {
        if (steps == 0)
            throw BadFile();
        const std::uint32_t up = parent.parent;
        // No ancestor is left, so the entry is the first or last in order; the caller's entry
        // stays unchanged.
        if (up == 0)
            return false;
        parent = ReadNode(up);
        if (parent.Link(nearSide) == child) {
            const std::uint32_t far = parent.Link(!nearSide);
            target = IsDownward(up, parent, far) ? ExtremeUnder(far, next) : far;
        }
        child = up;
    }
    Replace(entry, ReadNodeEntry(target));
    return true;
}

bool TBE_File::NextEntry(TBEEntry& entry) { return Neighbour(entry, true); }

bool TBE_File::PreviousEntry(TBEEntry& entry) { return Neighbour(entry, false); }

void TBE_File::SetRoot(bool forward, std::uint32_t node)
{
    SetField(forward ? HeaderField::forwardRoot : HeaderField::reverseRoot, node);
}

// Writes x, hooks it below its parent or into the root, and points its children back at it. Links
// that end a search are skipped, because the nodes they name keep their own parent.
void TBE_File::LinkNode(std::uint32_t x, const ArchiveNode& node, std::uint32_t parent, bool right, bool forward)
{
    WriteNode(x, node);
    if (parent == 0) {
        SetRoot(forward, x);
    } else {
        ArchiveNode above = ReadNode(parent);
        above.Link(right) = x;
        WriteNode(parent, above);
    }
    for (std::uint32_t child : {node.left, node.right}) {
        if (!IsDownward(x, node, child))
            continue;
        ArchiveNode below = ReadNode(child);
        below.parent = x;
        WriteNode(child, below);
    }
}

// The first key's node names itself on the side of the key's first bit and has 0 on the other, so
// a search passes through it once and then stops on it.
void TBE_File::PlantRoot(std::uint32_t x, std::string_view key, bool forward)
{
    ArchiveNode root = ReadNode(x);
    root.parent = 0;
    root.bit = kSingleLinkBit;
    root.left = root.right = 0;
    root.Link(KeyBit(key, 0, forward) != 0) = x;
    LinkNode(x, root, 0, false, forward);
}

// candidate must come from a search for this key in the same index, since its first difference
// from the key fixes the bit at which the two part.
void TBE_File::InsertNode(std::uint32_t x, std::string_view key, const TBEEntry& candidate, bool forward)
{
    const std::uint32_t root = header_.Root(forward);
    if (root == 0) {
        PlantRoot(x, key, forward);
        return;
    }
    const long differing = FirstDifferingBit(key, KeyOf(candidate), forward);
    if (differing < 0)
        throw BadFile();
    const auto b = static_cast<std::uint32_t>(differing);
    const bool keyBit = KeyBit(key, b, forward) != 0;
    ArchiveNode inserted = ReadNode(x);
    inserted.bit = b;
    // A single-link root has bit 0xFFFF, so a second key usually lands here. After 0x41, key 0x43
    // differs at bit 6: its node becomes the root, with the old one on its left and itself on its
    // right.
    if (b < ReadNode(root).bit) {
        inserted.parent = 0;
        inserted.left = keyBit ? root : x;
        inserted.right = keyBit ? x : root;
        LinkNode(x, inserted, 0, false, forward);
        return;
    }
    std::uint32_t p = 0;
    ArchiveNode above;
    std::uint32_t q = root;
    for (std::uint32_t steps = NodeBound();; --steps) {
        if (steps == 0 || q == 0)
            throw BadFile();
        const ArchiveNode current = ReadNode(q);
        // The descent stops where bit b belongs: before a node that tests a later bit, or at a
        // link that ends a search. A single-link node tests nothing, so it is passed through and
        // can become the node above.
        if ((p != 0 && current.bit <= above.bit) || (current.bit != kSingleLinkBit && current.bit > b))
            break;
        p = q;
        above = current;
        q = current.bit == kSingleLinkBit ? current.SingleLink() : current.Link(KeyBit(key, current.bit, forward) != 0);
    }
    if (above.left != 0 && above.right != 0) {
        inserted.parent = p;
        inserted.left = keyBit ? q : x;
        inserted.right = keyBit ? x : q;
        LinkNode(x, inserted, p, KeyBit(key, above.bit, forward) != 0, forward);
        return;
    }
    // The node above has a free side, so it takes over the test of bit b, with its own entry on
    // one side and the new single-link node on the other. It is written first because LinkNode
    // reads it back to set that side. Adding 0x40 after 0x41 and 0x43 gives the 0x41 node bit 7,
    // with 0x40 on its left.
    above.bit = b;
    above.left = above.right = p;
    WriteNode(p, above);
    inserted.parent = p;
    inserted.bit = kSingleLinkBit;
    inserted.left = x;
    inserted.right = 0;
    LinkNode(x, inserted, p, keyBit, forward);
}

void TBE_File::StoreFirstEntry(TBEEntry& entry, std::string_view key)
{
    std::uint32_t block = StoreEntry(entry);
    for (bool forward : {true, false}) {
        const std::uint32_t node = NewNode(block);
        entry.Node(forward) = node;
        WriteLink(block, NodeFieldAt(forward), node);
        PlantRoot(node, key, forward);
    }
}

bool TBE_File::AddEntry(std::string sentence, TBEEntry& entry)
{
    Operation operation(*this, true);
    std::optional<TBEEntry> prepared = PreparedEntry(entry);
    if (!prepared)
        return false;
    if (addDepth_ >= kDeepestAdd)
        throw BadFile();
    ++addDepth_;
    try {
        const bool added = InChange([&] { return AddPrepared(sentence, *prepared); });
        --addDepth_;
        entry = std::move(*prepared);
        return added;
    } catch (...) {
        // The depth must come down on failure too, or later adds on this object would be refused.
        --addDepth_;
        throw;
    }
}

// sentence must normalise to the key of entry, because the candidate is looked up by the one and
// the new node is placed by the other. A key already present turns the call into an update.
bool TBE_File::AddPrepared(const std::string& sentence, TBEEntry& entry)
{
    const std::string key = KeyOf(entry);
    if (header_.forwardRoot == 0) {
        StoreFirstEntry(entry, key);
        return true;
    }
    std::uint32_t block = 0;
    TBEEntry found;
    std::string forwardKey = sentence;
    if (FindEntry(forwardKey, found, true)) {
        entry.forwardNode = found.forwardNode;
        entry.reverseNode = found.reverseNode;
        UpdateEntry(entry);
    } else {
        block = StoreEntry(entry);
        const std::uint32_t node = NewNode(block);
        entry.forwardNode = node;
        WriteLink(block, kForwardNodeAt, node);
        InsertNode(node, key, found, true);
    }
    std::string reverseKey = sentence;
    TBEEntry reverseFound;
    // The reverse index is checked by itself, so an entry found only in the forward one is
    // completed here. block is then still 0 and is taken from the forward node.
    if (!FindEntry(reverseKey, reverseFound, false)) {
        if (block == 0)
            block = ReadNode(entry.forwardNode).entry;
        const std::uint32_t node = NewNode(block);
        entry.reverseNode = node;
        WriteLink(block, kReverseNodeAt, node);
        InsertNode(node, key, reverseFound, false);
    }
    Replace(entry, ReadNodeEntry(entry.forwardNode));
    return true;
}

bool TBE_File::UpdateEntry(TBEEntry& entry)
{
    Operation operation(*this, true);
    // entry.forwardNode must name the stored entry; its record tells whether the source has
    // changed.
    const std::uint32_t block = ReadNode(entry.forwardNode).entry;
    const TBEEntry stored = ReadEntry(block);
    std::optional<TBEEntry> updated = PreparedEntry(entry);
    if (!updated)
        return false;
    InChange([&] {
        if (stored.source != updated->source) {
            TBEEntry old = stored;
            DeleteEntry(old);
            AddEntry(updated->source, *updated);
            return;
        }
        updated->forwardNode = stored.forwardNode;
        updated->reverseNode = stored.reverseNode;
        const std::uint16_t size = BlockSizeAt(block);
        // The block keeps its size even when the entry shrinks, so a walk from block to block by
        // size still lands on the next one.
        if (EntrySize(*updated) <= size) {
            WriteEntry(*updated, block, size);
            return;
        }
        // The new record is stored before the old block is given up. The nodes keep their places
        // because the source, and so the key, is unchanged.
        const std::uint32_t moved = StoreEntry(*updated);
        SetField(HeaderField::entryCount, header_.entryCount - 1);
        FreeBlock(block);
        for (std::uint32_t node : {stored.forwardNode, stored.reverseNode}) {
            ArchiveNode indexed = ReadNode(node);
            indexed.entry = moved;
            WriteNode(node, indexed);
        }
    });
    Replace(entry, std::move(*updated));
    return true;
}

// Moves the entry of a into p, the node whose link ends the search for it, so that p can be
// removed. The links follow the entries: the one in p that named a now names p, and the one in u
// that named p now names a.
void TBE_File::ExchangeEntries(std::uint32_t a, std::uint32_t p, bool forward)
{
    ArchiveNode aNode = ReadNode(a);
    ArchiveNode pNode = ReadNode(p);
    const TBEEntry other = ReadEntry(pNode.entry);
    const std::uint32_t u = Search(KeyOf(other), forward).leafParent;
    if (u == 0)
        throw BadFile();
    std::swap(aNode.entry, pNode.entry);
    // When p carries both links itself, exchanging them makes both corrections at once.
    if (u == p) {
        std::swap(pNode.left, pNode.right);
    } else {
        pNode.Link(pNode.right == a) = p;
    }
    WriteNode(a, aNode);
    WriteNode(p, pNode);
    if (u != p) {
        // u may be a itself, so it is read only after a has been written; an earlier copy would
        // bring back the old entry.
        ArchiveNode uNode = ReadNode(u);
        uNode.Link(uNode.right == p) = a;
        WriteNode(u, uNode);
    }
    WriteLink(pNode.entry, NodeFieldAt(forward), p);
    WriteLink(aNode.entry, NodeFieldAt(forward), a);
}

// Puts r in n's place below the parent or at the root. r gets a new parent only if it is a child
// of n; a link that ends a search is merely moved up.
void TBE_File::ReplaceNode(std::uint32_t n, const ArchiveNode& node, std::uint32_t r, bool forward)
{
    if (IsDownward(n, node, r)) {
        ArchiveNode below = ReadNode(r);
        below.parent = node.parent;
        WriteNode(r, below);
    }
    if (node.parent == 0) {
        SetRoot(forward, r);
        return;
    }
    ArchiveNode above = ReadNode(node.parent);
    above.Link(above.right == n) = r;
    if (r == 0)
        above.bit = kSingleLinkBit;
    WriteNode(node.parent, above);
}

// Expects n to name itself with one of its links, which DeleteEntry arranges through
// ExchangeEntries. The other link, if there is one, takes n's place.
void TBE_File::RemoveNode(std::uint32_t n, bool forward)
{
    const ArchiveNode node = ReadNode(n);
    const std::uint32_t r = node.left != n ? node.left : node.right;
    if (r != 0 && r != n) {
        ReplaceNode(n, node, r, forward);
        return;
    }
    if (node.parent == 0) {
        SetRoot(forward, 0);
        return;
    }
    const std::uint32_t q = node.parent;
    ArchiveNode above = ReadNode(q);
    // n had no other link, so its parent q loses a side. If q's remaining side names q, q goes
    // back to being a single-link node, which undoes the last case of InsertNode.
    const std::uint32_t other = above.Link(above.right != n);
    if (other == q) {
        above.bit = kSingleLinkBit;
        above.left = q;
        above.right = 0;
        WriteNode(q, above);
        return;
    }
    // Otherwise q holds an entry that is reached through c. q leaves its place to the remaining
    // side and is put back below c as a single-link node naming itself.
    const std::uint32_t c = Search(KeyOf(ReadEntry(above.entry)), forward).leafParent;
    if (c == 0 || c == n)
        throw BadFile();
    const bool cRight = ReadNode(c).right == q;
    ReplaceNode(q, above, other, forward);
    ArchiveNode leaf{above.entry, c, q, 0, kSingleLinkBit};
    WriteNode(q, leaf);
    // c is read only now because ReplaceNode may just have given it a new parent.
    ArchiveNode holder = ReadNode(c);
    holder.Link(cRight) = q;
    WriteNode(c, holder);
}

void TBE_File::DeleteEntry(TBEEntry& entry)
{
    Operation operation(*this, true);
    // An entry that is not stored, or whose nodes now hold another entry, is refused
    // before anything is written.
    for (bool forward : {true, false})
        if (entry.Node(forward) == 0 || Search(KeyOf(entry), forward).leafParent == 0 ||
            KeyOf(ReadNodeEntry(entry.Node(forward))) != KeyOf(entry))
            throw BadFile();
    InChange([&] {
        for (bool forward : {true, false}) {
            const std::uint32_t a = entry.Node(forward);
            const std::uint32_t p = Search(KeyOf(entry), forward).leafParent;
            // The entry is read again after the exchange, since its node in this index is now p
            // and RemoveNode must get that one.
            if (a != p) {
                ExchangeEntries(a, p, forward);
                Replace(entry, ReadNodeEntry(p));
            }
        }
        const std::uint32_t block = ReadNode(entry.forwardNode).entry;
        for (bool forward : {true, false})
            RemoveNode(entry.Node(forward), forward);
        FreeNode(entry.forwardNode);
        FreeNode(entry.reverseNode);
        FreeBlock(block);
        SetField(HeaderField::entryCount, header_.entryCount - 1);
    });
    // Zero links mark the caller's entry as not stored, so deleting it again is refused.
    entry.forwardNode = 0;
    entry.reverseNode = 0;
}

} // namespace enja
