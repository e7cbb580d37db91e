// The Windows backend: each platform operation is the Windows, multimedia
// file or DirectSound call of the same role.
//
// A hosting program may make single steps fail, as the panel host's
// --sound-fault does: it exports the korvan_portable_os table of the
// portable backend, of which this backend uses only the fault switches. The
// simulator exports no such table, so nothing fails on purpose there.
#if defined(_WIN32)

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstring>

#include "platform/platform.h"
#include "platform/portable_os.h"

// platform_sound_create_buffer copies a WaveFormat over a WAVEFORMATEX as raw bytes, which needs
// equal sizes.
static_assert(sizeof(WAVEFORMATEX) == sizeof(WaveFormat));
static_assert(sizeof(MMCKINFO) == sizeof(RiffChunk));

namespace {

// The opaque handles are the DirectSound interface pointers themselves, cast both ways. There is
// no wrapper object to allocate or free.
IDirectSound* as_device(SoundDevice* device) { return reinterpret_cast<IDirectSound*>(device); }
IDirectSoundBuffer* as_buffer(SoundBuffer* buffer) { return reinterpret_cast<IDirectSoundBuffer*>(buffer); }
HMMIO as_file(const RiffFile* file) { return static_cast<HMMIO>(file->handle); }

// Carries the search keys (id and form) into the multimedia calls, and on ascend the offset, size
// and flags that descend reported.
MMCKINFO to_mmio(const RiffChunk& chunk) {
    MMCKINFO info{};
    info.ckid = chunk.id;
    info.cksize = chunk.size;
    info.fccType = chunk.form;
    info.dwDataOffset = chunk.data_offset;
    info.dwFlags = chunk.flags;
    return info;
}

RiffChunk from_mmio(const MMCKINFO& info) {
    // The values are matched by position, so their order has to follow the fields of RiffChunk.
    return RiffChunk{info.ckid, info.cksize, info.fccType, info.dwDataOffset, info.dwFlags};
}

// The hosting program's table, or null (always, inside the simulator).
const KorvanPortableOs* host_table() {
    static const KorvanPortableOs* table = [] {
        // A null module name means the running program, so a table exported by some other DLL is
        // not found.
        FARPROC symbol = GetProcAddress(GetModuleHandleA(nullptr), KORVAN_PORTABLE_OS_SYMBOL);
        // GetProcAddress returns a function pointer, but the symbol is data, hence the step
        // through void*.
        auto* t = reinterpret_cast<const KorvanPortableOs*>(reinterpret_cast<void*>(symbol));
        // Only the version and the fault switch are required, since the other services come from
        // Windows itself.
        return t && t->version == KORVAN_PORTABLE_OS_VERSION && t->faults ? t : nullptr;
    }();
    return table;
}

// Without a table no step is made to fail. With one, the switches are asked afresh each time, so
// they can change while the module runs.
bool faulty(uint32_t step) { return host_table() && (host_table()->faults() & step); }

SoundObjectCounts sound_counts{};

}  // namespace

// ---------------------------------------------------------------------------
// The running program

uint32_t platform_program_file_name(char* out, uint32_t size) {
    if (size == 0) return 0;
    DWORD length = GetModuleFileNameA(nullptr, out, size);  // null: the program, not this module
    // On failure the buffer may hold anything, so it is made an empty string.
    if (length == 0) out[0] = '\0';
    // Some Windows versions leave a truncated name without its terminator.
    out[size - 1] = '\0';
    // A truncated name is reported as size long, so the result is brought down to the characters
    // that fit: with size 16, that is 15.
    return length < size ? length : size - 1;
}

PlatformWindow* platform_find_window(const char* class_name) {
    if (faulty(KORVAN_FAULT_NO_HOST_WINDOW)) return nullptr;
    // The null title matches any title, so the class name alone decides.
    return reinterpret_cast<PlatformWindow*>(FindWindowA(class_name, nullptr));
}

// ---------------------------------------------------------------------------
// Resources of the module

bool platform_load_resource(uint32_t module_handle, const char* type, uint16_t id, ResourceBytes* out) {
    *out = ResourceBytes{};
    if (faulty(KORVAN_FAULT_RESOURCE_MISSING)) return false;
    // The 32-bit handle is widened to pointer size before it becomes a pointer.
    HMODULE module = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(module_handle));
    // The numeric id travels in the name argument, packed into a pointer value by
    // MAKEINTRESOURCEA.
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!info) return false;
    HGLOBAL loaded = LoadResource(module, info);
    if (!loaded) return false;
    const void* bytes = LockResource(loaded);
    if (!bytes) {
        FreeResource(loaded);
        return false;
    }
    out->bytes = static_cast<const uint8_t*>(bytes);
    out->size = SizeofResource(module, info);
    // A malformed resource: the same bytes, cut short in the middle.
    if (faulty(KORVAN_FAULT_MALFORMED_WAVE)) out->size /= 2;
    // Stored only on full success, so platform_free_resource has nothing to release after a failed
    // load.
    out->handle = loaded;
    return true;
}

void platform_free_resource(ResourceBytes* resource) {
    // A record that was never filled, or was already freed, has a null handle and is only cleared
    // again.
    if (resource->handle) FreeResource(static_cast<HGLOBAL>(resource->handle));
    *resource = ResourceBytes{};
}

// ---------------------------------------------------------------------------
// Global memory

bool platform_global_alloc(uint32_t size, GlobalBlock* out) {
    *out = GlobalBlock{};
    // A movable block's handle is not its address, so the block has to be locked before its bytes
    // can be used. It stays locked until platform_global_free.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return false;
    void* bytes = GlobalLock(block);
    if (!bytes) {
        // The caller gets no handle on failure, so the block has to be freed here or it would
        // leak.
        GlobalFree(block);
        return false;
    }
    out->handle = block;
    out->bytes = static_cast<uint8_t*>(bytes);
    return true;
}

void platform_global_free(GlobalBlock* block) {
    if (block->handle) {
        // Undoes the lock taken at allocation before the block goes; the bytes pointer is invalid
        // from here on.
        GlobalUnlock(static_cast<HGLOBAL>(block->handle));
        GlobalFree(static_cast<HGLOBAL>(block->handle));
    }
    *block = GlobalBlock{};
}

// ---------------------------------------------------------------------------
// RIFF files in memory through the multimedia file functions. Reads stop at
// the end of the chunk last descended into, as in the portable backend.

bool riff_open(RiffFile* file, const uint8_t* bytes, uint32_t size) {
    *file = RiffFile{};
    MMIOINFO info{};
    // Selects the reader that treats the buffer below as the file, so no file name is given to
    // mmioOpenA.
    info.fccIOProc = FOURCC_MEM;
    // The field wants a writable pointer, hence the const_cast. The bytes remain the caller's and
    // have to outlive the open file.
    info.pchBuffer = reinterpret_cast<HPSTR>(const_cast<uint8_t*>(bytes));
    info.cchBuffer = static_cast<LONG>(size);
    HMMIO handle = mmioOpenA(nullptr, &info, MMIO_READWRITE | MMIO_ALLOCBUF);
    if (!handle) return false;
    file->handle = handle;
    file->bytes = bytes;
    file->size = size;
    file->limit = size;
    return true;
}

bool riff_descend(RiffFile* file, RiffChunk* chunk, const RiffChunk* parent, uint32_t flags) {
    // The id and form the caller put in *chunk are the search keys, so they go in before the
    // result overwrites them.
    MMCKINFO info = to_mmio(*chunk);
    MMCKINFO parent_info = parent ? to_mmio(*parent) : MMCKINFO{};
    // The search flags have the values of MMIO_FINDCHUNK, MMIO_FINDRIFF and MMIO_FINDLIST, so they
    // pass through unchanged. A failed search leaves *chunk as it was.
    if (mmioDescend(as_file(file), &info, parent ? &parent_info : nullptr, flags) != MMSYSERR_NOERROR) return false;
    *chunk = from_mmio(info);
    // A seek by 0 moves nothing and returns the current position, which is mirrored in RiffFile so
    // that riff_read can work out what is left.
    LONG position = mmioSeek(as_file(file), 0, SEEK_CUR);
    if (position < 0) return false;
    file->position = static_cast<uint32_t>(position);
    // Summed in 64 bits: data at 44 with size 0xFFFFFFF0 would wrap to 28 in 32 bits. Here the sum
    // stays large and the limit is cut to the file's size.
    uint64_t end = static_cast<uint64_t>(info.dwDataOffset) + info.cksize;
    file->limit = static_cast<uint32_t>(end < file->size ? end : file->size);
    return true;
}

uint32_t riff_read(RiffFile* file, void* out, uint32_t size) {
    if (file->position >= file->limit) return 0;
    uint32_t available = file->limit - file->position;
    // mmioRead knows only the end of the file and would run on into the next chunk, so the request
    // is cut to what the current chunk has left.
    LONG count = mmioRead(as_file(file), static_cast<HPSTR>(out), static_cast<LONG>(size < available ? size : available));
    // mmioRead returns -1 on an error; that and the end of the file both come back as 0 bytes.
    if (count <= 0) return 0;
    file->position += static_cast<uint32_t>(count);
    return static_cast<uint32_t>(count);
}

bool riff_ascend(RiffFile* file, const RiffChunk* chunk) {
    MMCKINFO info = to_mmio(*chunk);
    // Only the descended chunk's record is needed: mmioAscend takes its end, pad byte included,
    // from the offset and size.
    if (mmioAscend(as_file(file), &info, 0) != MMSYSERR_NOERROR) return false;
    LONG position = mmioSeek(as_file(file), 0, SEEK_CUR);
    // With no known position, the end of the file is assumed, so later reads return 0 until
    // another descend succeeds.
    file->position = position < 0 ? file->size : static_cast<uint32_t>(position);
    file->limit = file->size;
    return true;
}

void riff_close(RiffFile* file) {
    // Clearing the record afterwards makes a second close harmless, and a file that never opened
    // has no handle to close.
    if (file->handle) mmioClose(as_file(file), 0);
    *file = RiffFile{};
}

// ---------------------------------------------------------------------------
// DirectSound

SoundDevice* platform_sound_create_device() {
    if (faulty(KORVAN_FAULT_DEVICE_CREATION)) return nullptr;
    IDirectSound* device = nullptr;
    // The null GUID asks for the default sound device. Only a created object is counted.
    if (FAILED(DirectSoundCreate(nullptr, &device, nullptr))) return nullptr;
    ++sound_counts.live_devices;
    return reinterpret_cast<SoundDevice*>(device);
}

bool platform_sound_set_cooperative_level(SoundDevice* device, PlatformWindow* window, uint32_t level) {
    if (faulty(KORVAN_FAULT_COOPERATIVE_LEVEL)) return false;
    return SUCCEEDED(as_device(device)->SetCooperativeLevel(reinterpret_cast<HWND>(window), level));
}

SoundBuffer* platform_sound_create_buffer(SoundDevice* device, uint32_t flags, uint32_t bytes,
                                          const WaveFormat* format) {
    if (faulty(KORVAN_FAULT_BUFFER_CREATION)) return nullptr;
    WAVEFORMATEX wave{};
    // Copies all 18 bytes, extra_size included, so format has to point to a whole WaveFormat even
    // for PCM.
    std::memcpy(&wave, format, sizeof wave);
    DSBUFFERDESC description{};
    // DirectSound tells which version of the structure it was given by this size.
    description.dwSize = sizeof description;  // 36
    description.dwFlags = flags;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = &wave;
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(as_device(device)->CreateSoundBuffer(&description, &buffer, nullptr))) return nullptr;
    ++sound_counts.live_buffers;
    return reinterpret_cast<SoundBuffer*>(buffer);
}

bool platform_sound_lock(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* size1,
                         void** region2, uint32_t* size2) {
    // DWORD is unsigned long, a different type from uint32_t, so Lock cannot write through size1
    // and size2 directly.
    DWORD n1 = 0, n2 = 0;
    *region1 = *region2 = nullptr;
    *size1 = *size2 = 0;
    if (faulty(KORVAN_FAULT_BUFFER_LOCK)) return false;
    // With flags 0 the range is exactly the one asked for. For a 1000-byte buffer, 300 bytes from
    // 900 come back as 100 bytes at the end and 200 at the start.
    HRESULT result = as_buffer(buffer)->Lock(offset, bytes, region1, &n1, region2, &n2, 0);
    *size1 = n1;
    *size2 = n2;
    return SUCCEEDED(result);
}

bool platform_sound_unlock(SoundBuffer* buffer, void* region1, uint32_t size1, void* region2, uint32_t size2) {
    // Takes the region pointers as the lock returned them, with the number of bytes written to
    // each.
    return SUCCEEDED(as_buffer(buffer)->Unlock(region1, size1, region2, size2));
}

bool platform_sound_set_position(SoundBuffer* buffer, uint32_t position) {
    return SUCCEEDED(as_buffer(buffer)->SetCurrentPosition(position));
}

bool platform_sound_play(SoundBuffer* buffer, uint32_t priority, uint32_t flags) {
    if (faulty(KORVAN_FAULT_PLAY)) return false;
    // The first argument is reserved and has to be 0. A refused play is not counted.
    if (FAILED(as_buffer(buffer)->Play(0, priority, flags))) return false;
    ++sound_counts.plays;
    return true;
}

// An object counts as gone once its reference count, as Release returns it,
// is 0: one still held elsewhere is alive.
void platform_sound_release_buffer(SoundBuffer* buffer) {
    // The caller gives up its reference either way and must not use the pointer afterwards.
    if (as_buffer(buffer)->Release() == 0) --sound_counts.live_buffers;
}

void platform_sound_release_device(SoundDevice* device) {
    if (as_device(device)->Release() == 0) --sound_counts.live_devices;
}

// Returned by value: a snapshot that later calls do not change.
SoundObjectCounts platform_sound_counts() { return sound_counts; }

#endif
