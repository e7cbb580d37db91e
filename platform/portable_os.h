/* The operating system services a hosting program lends the portable
 * backend: the running program's name, its top-level windows, global memory
 * and a sound device, and switches that make single steps fail.
 *
 * The program defines one table named korvan_portable_os and exports it
 * (an executable links with -rdynamic); the module looks it up at run time,
 * whether it is linked into the program or loaded from its file, so it needs
 * nothing else of the program's. Without the table the module sees a machine
 * without windows or a sound device, and its sound switches off.
 *
 * Plain C, so any program can provide it. Handles are the program's own
 * pointers; the module never looks inside them. Functions returning int
 * return non-zero on success. */
#ifndef KORVAN_PORTABLE_OS_H
#define KORVAN_PORTABLE_OS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KORVAN_PORTABLE_OS_SYMBOL "korvan_portable_os"
#define KORVAN_PORTABLE_OS_VERSION 1u

/* Steps the module's portable backend makes fail while their bit is set. */
enum {
    KORVAN_FAULT_NO_HOST_WINDOW = 1u << 0,     /* no top-level window is found */
    KORVAN_FAULT_DEVICE_CREATION = 1u << 1,    /* the sound object is not created */
    KORVAN_FAULT_COOPERATIVE_LEVEL = 1u << 2,  /* the cooperative level is refused */
    KORVAN_FAULT_RESOURCE_MISSING = 1u << 3,   /* the module has no such resource */
    KORVAN_FAULT_MALFORMED_WAVE = 1u << 4,     /* resources arrive cut short inside their data */
    KORVAN_FAULT_BUFFER_CREATION = 1u << 5,    /* the sound buffer is not created */
    KORVAN_FAULT_BUFFER_LOCK = 1u << 6,        /* the buffer cannot be locked */
    KORVAN_FAULT_PLAY = 1u << 7,               /* play fails */
};

/* A buffer's wave format, the fields of WAVEFORMATEX. */
typedef struct KorvanWaveFormat {
    uint16_t format_tag;
    uint16_t channels;
    uint32_t samples_per_second;
    uint32_t average_bytes_per_second;
    uint16_t block_align;
    uint16_t bits_per_sample;
} KorvanWaveFormat;

typedef struct KorvanPortableOs {
    uint32_t version; /* KORVAN_PORTABLE_OS_VERSION */

    /* The running program's file name with folder and extension,
     * NUL-terminated; returns its length, 0 when unknown. */
    uint32_t (*program_file_name)(char* out, uint32_t size);
    /* The top-level window of that class, or null. */
    void* (*find_window)(const char* class_name);
    /* The KORVAN_FAULT_ bits in force. */
    uint32_t (*faults)(void);
    /* Optional (may be null): bytes that stand in for one of the module's
     * resources. Returns non-zero and sets bytes and size to stand in; zero
     * to let the module use its own. The bytes stay valid until the next
     * call. */
    int (*resource)(const char* type, uint32_t id, const uint8_t** bytes, uint32_t* size);

    /* Global memory: a block of that size, or null; and its release. */
    void* (*global_alloc)(uint32_t size);
    void (*global_free)(void* block);

    /* The sound device, with DirectSound's rules: one sound object per
     * call, a cooperative level that needs a window, buffers that play once
     * from their position and do not start a second copy while playing. */
    void* (*sound_create_device)(void);
    int (*sound_set_cooperative_level)(void* device, void* window, uint32_t level);
    void* (*sound_create_buffer)(void* device, uint32_t flags, uint32_t bytes, const KorvanWaveFormat* format);
    int (*sound_lock)(void* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* size1,
                      void** region2, uint32_t* size2);
    int (*sound_unlock)(void* buffer, void* region1, uint32_t size1, void* region2, uint32_t size2);
    int (*sound_set_position)(void* buffer, uint32_t position);
    int (*sound_play)(void* buffer, uint32_t priority, uint32_t flags);
    void (*sound_release_buffer)(void* buffer);
    void (*sound_release_device)(void* device);
} KorvanPortableOs;

#ifdef __cplusplus
}
#endif

#endif
