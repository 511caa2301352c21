#!/usr/bin/env python3
"""Merges the page program's data segments back into a few, in place.

usage: merge_data_segments.py PROGRAM.wasm

A program built for threads keeps its data in passive segments, which its
start function copies into memory once (memory.init for each, then
data.drop). The optimizer splits them around every run of zeros longer than
a few bytes, to save those bytes, so the start function grew to a thousand
memory.init and memory.fill calls: compiled and run on the page's main
thread before anything else, where the zeros cost next to nothing in the
compressed download. Here every run of segments that the start function
copies to adjoining addresses becomes one segment again, the zeros between
them included, and the start function copies each once.

The start function is rewritten only when it is the one the linker makes
(a flag taken, the copies, the flag's waiters woken or the wait for them,
every segment dropped); anything else leaves the file as it is.
"""

import os
import sys
import tempfile

SECTION_CUSTOM, SECTION_IMPORT, SECTION_START, SECTION_CODE, SECTION_DATA, SECTION_DATA_COUNT = 0, 2, 8, 10, 11, 12
OP_BLOCK, OP_BR, OP_BR_TABLE, OP_END, OP_DROP, OP_I32_CONST, OP_I64_CONST = 0x02, 0x0C, 0x0E, 0x0B, 0x1A, 0x41, 0x42
PREFIX_BULK, PREFIX_ATOMIC = 0xFC, 0xFE
BULK_MEMORY_INIT, BULK_DATA_DROP, BULK_MEMORY_FILL = 8, 9, 11
# The atomic operations the linker's start function uses, each with a memory
# argument: notify, wait32, i32.atomic.store, i32.atomic.rmw.cmpxchg.
ATOMICS_WITH_MEMARG = {0x00, 0x01, 0x17, 0x48}
# Zeros left to memory.fill rather than stored: the program's zeroed
# variables, most of them. Shorter runs between data are stored.
LONG_ZEROS = 4096
# The name section's subsection of data segment names (their numbers change).
NAMES_DATA_SEGMENTS = 9


class Unexpected(Exception):
    """The program is not shaped as this tool expects."""


def read_uleb(b, i):
    result = shift = 0
    while True:
        byte = b[i]
        i += 1
        result |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return result, i


def read_sleb(b, i):
    result = shift = 0
    while True:
        byte = b[i]
        i += 1
        result |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            if byte & 0x40:
                result -= 1 << shift
            return result, i


def uleb(n):
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def sleb(n):
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        done = (n == 0 and not byte & 0x40) or (n == -1 and byte & 0x40)
        out.append(byte | (0 if done else 0x80))
        if done:
            return bytes(out)


def sections(b):
    """(id, payload start, payload end, header start) of each section."""
    if b[:4] != b'\0asm':
        raise Unexpected('not a wasm file')
    i, out = 8, []
    while i < len(b):
        sid = b[i]
        size, start = read_uleb(b, i + 1)
        out.append((sid, start, start + size, i))
        i = start + size
    return out


def imported_functions(b, start):
    count, i = read_uleb(b, start)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            n, i = read_uleb(b, i)
            i += n
        kind = b[i]
        i += 1
        if kind == 0:  # function: its type
            _, i = read_uleb(b, i)
            functions += 1
        elif kind == 1:  # table: element type, limits
            flags, i = read_uleb(b, i + 1)
            _, i = read_uleb(b, i)
            if flags & 1:
                _, i = read_uleb(b, i)
        elif kind == 2:  # memory: limits
            flags, i = read_uleb(b, i)
            _, i = read_uleb(b, i)
            if flags & 1:
                _, i = read_uleb(b, i)
        elif kind == 3:  # global: type, mutability
            i += 2
        else:
            raise Unexpected(f'import kind {kind}')
    return functions


def function_bodies(b, start):
    """(start, end) of each function body (its locals and code)."""
    count, i = read_uleb(b, start)
    out = []
    for _ in range(count):
        size, i = read_uleb(b, i)
        out.append((i, i + size))
        i += size
    return out


def passive_segments(b, start):
    count, i = read_uleb(b, start)
    out = []
    for _ in range(count):
        flags, i = read_uleb(b, i)
        if flags != 1:
            raise Unexpected('an active data segment')
        size, i = read_uleb(b, i)
        out.append(b[i:i + size])
        i += size
    return out


def instructions(body):
    """(start, end, opcode, immediates) of each instruction of a body."""
    groups, i = read_uleb(body, 0)
    for _ in range(groups):
        _, i = read_uleb(body, i)
        i += 1
    while i < len(body):
        at, op = i, body[i]
        i += 1
        args = ()
        if op == OP_BLOCK:
            if body[i] != 0x40:
                raise Unexpected('a block with a result')
            i += 1
        elif op == OP_BR:
            label, i = read_uleb(body, i)
            args = (label,)
        elif op == OP_BR_TABLE:
            n, i = read_uleb(body, i)
            for _ in range(n + 1):
                _, i = read_uleb(body, i)
        elif op in (OP_I32_CONST, OP_I64_CONST):
            value, i = read_sleb(body, i)
            args = (value,)
        elif op == PREFIX_BULK:
            sub, i = read_uleb(body, i)
            if sub == BULK_MEMORY_INIT:
                segment, i = read_uleb(body, i)
                i += 1  # the memory
                args = (sub, segment)
            elif sub == BULK_DATA_DROP:
                segment, i = read_uleb(body, i)
                args = (sub, segment)
            elif sub == BULK_MEMORY_FILL:
                i += 1
                args = (sub,)
            else:
                raise Unexpected(f'bulk memory operation {sub}')
        elif op == PREFIX_ATOMIC:
            sub, i = read_uleb(body, i)
            if sub not in ATOMICS_WITH_MEMARG:
                raise Unexpected(f'atomic operation {sub}')
            _, i = read_uleb(body, i)
            _, i = read_uleb(body, i)
            args = (sub,)
        elif op not in (OP_END, OP_DROP):
            raise Unexpected(f'opcode {op:#x}')
        yield at, i, op, args


def copies_and_drops(body, segments):
    """The start function's copies, as (address, bytes) in order, where its
    code holds them, and where it holds its data.drops."""
    ins = list(instructions(body))
    copies, first, last, drops = [], None, None, []
    k = 0
    while k < len(ins):
        at, end, op, args = ins[k]
        if op == PREFIX_BULK and args[0] == BULK_DATA_DROP:
            drops.append((at, end, args[1]))
        window = ins[k:k + 4]
        if (len(window) == 4 and all(w[2] == OP_I32_CONST for w in window[:3]) and window[3][2] == PREFIX_BULK
                and window[3][3][0] in (BULK_MEMORY_INIT, BULK_MEMORY_FILL)):
            dest, value, size = (w[3][0] for w in window[:3])
            if window[3][3][0] == BULK_MEMORY_INIT:
                data = segments[window[3][3][1]]
                if value != 0 or size != len(data):
                    raise Unexpected('a partial copy of a segment')
                copies.append((dest, data))
            else:
                if value != 0:
                    raise Unexpected('memory filled with other than zeros')
                copies.append((dest, bytes(size)))
            if last is not None and last != at:
                raise Unexpected('copies apart from one another')
            first = at if first is None else first
            last = window[3][1]
            k += 4
            continue
        k += 1
    if first is None:
        raise Unexpected('no copies')
    dropped = sorted(d[2] for d in drops)
    if dropped != list(range(len(segments))) or any(a[1] != b[0] for a, b in zip(drops, drops[1:])):
        raise Unexpected('segments not all dropped together')
    return copies, (first, last), (drops[0][0], drops[-1][1])


def merged(copies):
    """The copies to adjoining addresses joined, as (address, bytes), a long
    run of zeros apart as (address, its length)."""
    out = []
    for dest, data in copies:
        if not any(data) and len(data) >= LONG_ZEROS:
            out.append((dest, len(data)))
        elif out and isinstance(out[-1][1], bytearray) and out[-1][0] + len(out[-1][1]) == dest:
            out[-1][1].extend(data)
        else:
            out.append((dest, bytearray(data)))
    return [(dest, bytes(data) if isinstance(data, bytearray) else data) for dest, data in out]


def section(sid, payload):
    return bytes([sid]) + uleb(len(payload)) + payload


def without_segment_names(b, start, end):
    """A name section's payload without the data segment names."""
    n, i = read_uleb(b, start)
    out = bytearray(uleb(n) + b[i:i + n])
    i += n
    while i < end:
        sub = b[i]
        size, j = read_uleb(b, i + 1)
        if sub != NAMES_DATA_SEGMENTS:
            out += b[i:j + size]
        i = j + size
    return bytes(out)


def merge(b):
    """The program with its data segments merged, or None if there is
    nothing to merge."""
    secs = sections(b)
    by_id = {}
    for s in secs:
        by_id.setdefault(s[0], s[:3])
    for needed in (SECTION_START, SECTION_CODE, SECTION_DATA, SECTION_DATA_COUNT):
        if needed not in by_id:
            raise Unexpected(f'no section {needed}')
    start_function, _ = read_uleb(b, by_id[SECTION_START][1])
    imported = imported_functions(b, by_id[SECTION_IMPORT][1]) if SECTION_IMPORT in by_id else 0
    bodies = function_bodies(b, by_id[SECTION_CODE][1])
    body_start, body_end = bodies[start_function - imported]
    body = b[body_start:body_end]
    segments = passive_segments(b, by_id[SECTION_DATA][1])
    copies, (copy_from, copy_to), (drop_from, drop_to) = copies_and_drops(body, segments)
    joined = merged(copies)
    kept = [data for _, data in joined if isinstance(data, bytes)]
    if len(kept) >= len(segments):
        return None
    if copy_to > drop_from:
        raise Unexpected('segments dropped before they are copied')

    new_copies, n = b'', 0
    for dest, data in joined:
        new_copies += bytes([OP_I32_CONST]) + sleb(dest) + bytes([OP_I32_CONST]) + sleb(0) + bytes([OP_I32_CONST])
        if isinstance(data, bytes):
            new_copies += sleb(len(data)) + bytes([PREFIX_BULK]) + uleb(BULK_MEMORY_INIT) + uleb(n) + b'\0'
            n += 1
        else:
            new_copies += sleb(data) + bytes([PREFIX_BULK]) + uleb(BULK_MEMORY_FILL) + b'\0'
    new_drops = b''.join(bytes([PREFIX_BULK]) + uleb(BULK_DATA_DROP) + uleb(k) for k in range(len(kept)))
    new_body = body[:copy_from] + new_copies + body[copy_to:drop_from] + new_drops + body[drop_to:]

    code_start = by_id[SECTION_CODE][1]
    count_end = read_uleb(b, code_start)[1]
    code = bytearray(b[code_start:count_end])
    for k, (s, e) in enumerate(bodies):
        code += uleb(len(new_body)) + new_body if k == start_function - imported else uleb(e - s) + b[s:e]
    data = uleb(len(kept)) + b''.join(uleb(1) + uleb(len(d)) + d for d in kept)

    out = bytearray(b[:8])
    for sid, s, e, header in secs:
        if sid == SECTION_CODE:
            out += section(sid, bytes(code))
        elif sid == SECTION_DATA:
            out += section(sid, data)
        elif sid == SECTION_DATA_COUNT:
            out += section(sid, uleb(len(kept)))
        elif sid == SECTION_CUSTOM and b[s:s + 5] == b'\x04name':
            out += section(sid, without_segment_names(b, s, e))
        else:
            out += b[header:e]
    return bytes(out), len(segments), len(kept)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.split('\n\n')[1])
    path = sys.argv[1]
    with open(path, 'rb') as f:
        original = f.read()
    try:
        result = merge(original)
    except (Unexpected, IndexError) as e:
        print(f'{path}: data segments left as they are ({e})')
        return
    if result is None:
        return
    program, before, after = result
    # Written beside it and renamed over it, so that a failed write leaves the original.
    folder = os.path.dirname(os.path.abspath(path))
    with tempfile.NamedTemporaryFile(dir=folder, delete=False) as f:
        f.write(program)
        f.flush()
        os.fsync(f.fileno())
    os.chmod(f.name, os.stat(path).st_mode)
    os.replace(f.name, path)
    print(f'{os.path.basename(path)}: {before} data segments merged into {after}')


if __name__ == '__main__':
    main()
