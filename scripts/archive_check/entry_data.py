"""An entry's local header and data, read and checked as the extraction reads
them."""
import struct
import zlib

from .unfit import Unfit

# What the extraction accepts: the same limits as its code.
STORED, DEFLATED = 0, 8
SIZES_AFTER_DATA = 0x0008
LOCAL_HEADER = struct.Struct("<IHHHHHIIIHH")
LOCAL_SIGNATURE = 0x04034B50
READ_BLOCK = 1 << 20             # packed bytes read at a time
INFLATE_BLOCK = 1 << 20          # inflated bytes taken at a time: memory stays bounded whatever an entry holds


def local_data_start(archive, record, offset):
    """Where the entry's data start after its local header at `offset`, which
    must agree with its central directory record, as the extraction checks."""
    head = archive.read_at(offset, LOCAL_HEADER.size)
    if len(head) < LOCAL_HEADER.size:
        raise Unfit("its local header lies beyond the end of the file", "make the archive again")
    (signature, _, flags, method, _, _, crc, packed, unpacked, name_length, extra_length) = LOCAL_HEADER.unpack(head)

    def size_agrees(local, central):
        return local == 0xFFFFFFFF or flags & SIZES_AFTER_DATA or local == central

    agrees = (signature == LOCAL_SIGNATURE and method == record.compress_type and
              (flags & SIZES_AFTER_DATA or crc == record.CRC) and
              size_agrees(packed, record.compress_size) and size_agrees(unpacked, record.file_size) and
              name_length == len(record.raw_name))
    if not agrees:
        raise Unfit("its local header does not agree with its central directory record",
                    "make the archive again")
    return offset + LOCAL_HEADER.size + name_length + extra_length


def check_local_header(archive, record):
    """The installer's own check reads the local header at the offset the
    record states, the unzip reader at the one it takes from the ZIP64 extra
    field where the record gives one: both must find it."""
    data_at = local_data_start(archive, record, record.header_offset)
    if record.stated_offset != record.header_offset:
        local_data_start(archive, record, record.stated_offset)
    return data_at


def inflated(inflater, block):
    """The block's data inflated, at most INFLATE_BLOCK bytes at a time."""
    pending = block
    while True:
        piece = inflater.decompress(pending, INFLATE_BLOCK)
        pending = inflater.unconsumed_tail
        yield piece
        if not pending and len(piece) < INFLATE_BLOCK:
            return


def read_data(archive, record, data_at, settings=None):
    """Reads and inflates the entry's data, checking its size and CRC-32 as the
    extraction does; hands the data to `settings` as they come, when given."""
    inflater = zlib.decompressobj(-15) if record.compress_type == DEFLATED else None
    position = data_at
    left = record.compress_size
    crc = 0
    size = 0
    try:
        while left > 0 and size <= record.file_size:
            block = archive.read_at(position, min(READ_BLOCK, left))
            if not block:
                break
            position += len(block)
            left -= len(block)
            for piece in inflated(inflater, block) if inflater else (block,):
                crc = zlib.crc32(piece, crc)
                size += len(piece)
                if settings is not None:
                    settings.feed(piece)
        whole = left == 0 and (inflater is None or inflater.eof)
    except zlib.error:
        whole = False
    if not whole or size != record.file_size or crc != record.CRC:
        raise Unfit("its data are damaged: they do not inflate to the size and CRC-32 the archive records",
                    "make the archive again")
