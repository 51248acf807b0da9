/*
 * A system that refuses one rename, as a virus scanner holding a fresh file
 * or a folder does: preloaded into Wine's server, which makes the renames
 * of every Windows program of the prefix, it fails each rename whose source
 * path ends with $KWARO_REFUSED_RENAME ("/KWARO.nowy", say) with EACCES,
 * which Windows programs see as access denied. Every other rename is made.
 *
 *   cc -shared -fPIC -o refused-rename.so refused-rename.c -ldl
 *   LD_PRELOAD=refused-rename.so KWARO_REFUSED_RENAME=/KWARO.nowy wineserver -p
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int refused(const char *source)
{
    const char *suffix = getenv("KWARO_REFUSED_RENAME");
    if (!suffix || !*suffix || !source)
        return 0;
    size_t length = strlen(source), suffix_length = strlen(suffix);
    if (length < suffix_length || strcmp(source + length - suffix_length, suffix) != 0)
        return 0;
    fprintf(stderr, "refused-rename: refused %s\n", source);
    errno = EACCES;
    return 1;
}

int rename(const char *source, const char *target)
{
    static int (*real)(const char *, const char *);
    if (refused(source))
        return -1;
    if (!real)
        real = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
    return real(source, target);
}

int renameat(int source_folder, const char *source, int target_folder, const char *target)
{
    static int (*real)(int, const char *, int, const char *);
    if (refused(source))
        return -1;
    if (!real)
        real = (int (*)(int, const char *, int, const char *))dlsym(RTLD_NEXT, "renameat");
    return real(source_folder, source, target_folder, target);
}

int renameat2(int source_folder, const char *source, int target_folder, const char *target, unsigned flags)
{
    static int (*real)(int, const char *, int, const char *, unsigned);
    if (refused(source))
        return -1;
    if (!real)
        real = (int (*)(int, const char *, int, const char *, unsigned))dlsym(RTLD_NEXT, "renameat2");
    return real(source_folder, source, target_folder, target, flags);
}
