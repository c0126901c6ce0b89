# Cross build for 64-bit ARM (the processor of today's phones) with Debian's cross compilers and
# the :arm64 development packages; binaries run here under qemu-user (tools/cross.sh sets it up).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# The emulator takes the arm64 loader and libraries from the multiarch root (/lib/aarch64-linux-gnu),
# the same place the :arm64 packages put every library the binary needs. It must not be pointed at
# the cross compiler's tree (-L /usr/aarch64-linux-gnu): that tree has a loader of its own from an
# older glibc build, and that loader paired with the multiarch libc.so.6 spins forever in the first
# pthread_create (the two builds disagree on the loader's private data, where the thread stack cache
# lives).
# By its full path: the tests start it with posix_spawn, which does not search PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)
