#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Boots one QEMU guest on Debian's own kernel with the host's root shared read-only under a
# writable overlay, and runs one job script in it as root.
#
#   scripts/usb-rig.sh CACHE_DIR JOB_DIR JOB_SCRIPT [TIMEOUT_SECONDS]
#
# CACHE_DIR keeps the kernel package and the initramfs between runs. JOB_DIR is emptied, then
# shared writable at the same path in the guest; the guest's console goes to JOB_DIR/console.log. JOB_SCRIPT runs
# with JOB_DIR as its argument and the guest powers off when it ends. Exit status: 0 when the
# guest powered off in time, 1 when it did not (or could not start).
set -euo pipefail

cache_dir=$(realpath -m "$1")
job_dir=$(realpath -m "$2")
job_script=$(realpath "$3")
timeout_seconds=${4:-600}

# Software emulation: a KVM guest hung before printing anything on these machines.
readonly qemu_accel="tcg,thread=multi"
readonly guest_memory_mb=2048
# The chain that mounts the shares, in load order: 9p fails with EINVAL until virtio is in.
readonly boot_modules=(virtio_ring virtio virtio_pci_legacy_dev virtio_pci_modern_dev virtio_pci
    netfs fscache 9pnet 9pnet_virtio 9p overlay)

kernel_package_name() {
    apt-cache depends linux-image-amd64 2>/dev/null |
        awk '/Depends: linux-image-[0-9]/ { print $2; exit }'
}

# A fresh machine may not have read apt's lists yet.
kernel_package_name_updating() {
    local name
    name=$(kernel_package_name)
    if [ -z "$name" ] && [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq >/dev/null 2>&1
        name=$(kernel_package_name)
    fi
    echo "$name"
}

# Debian's kernel package, unpacked once, with modules.dep for modprobe in the guest.
fetch_kernel() {
    local name
    name=$(kernel_package_name_updating)
    [ -n "$name" ] || { echo "usb-rig: no linux-image-amd64 in apt's lists (apt-get update?)" >&2; return 1; }
    kernel_root="$cache_dir/$name"
    if [ ! -e "$kernel_root/.unpacked" ]; then
        rm -rf "$kernel_root" && mkdir -p "$kernel_root"
        (cd "$cache_dir" && apt-get download "$name" >/dev/null 2>&1) ||
            { echo "usb-rig: apt-get download $name failed" >&2; return 1; }
        dpkg-deb -x "$cache_dir/$name"_*.deb "$kernel_root"
        rm -f "$cache_dir/$name"_*.deb
        kernel_version=$(ls "$kernel_root/lib/modules")
        depmod -b "$kernel_root" "$kernel_version"
        touch "$kernel_root/.unpacked"
    fi
    kernel_version=$(ls "$kernel_root/lib/modules")
    kernel_image="$kernel_root/boot/vmlinuz-$kernel_version"
}

write_init() {
    cat >"$1" <<'EOF'
#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
for module in $(cat /modules/order); do
    insmod "/modules/$module.ko" || echo "init: insmod $module failed"
done
share() { mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144,cache=none "$@"; }
mkdir -p /lower /rw /newroot
share -o ro hostroot /lower
mount -t tmpfs -o mode=0755 tmpfs /rw
mkdir -p /rw/upper /rw/work
mount -t overlay overlay -o lowerdir=/lower,upperdir=/rw/upper,workdir=/rw/work /newroot
# /run is the guest's own, for its udevd; /tmp stays the host's, as the tree may lie there.
mount -t tmpfs -o mode=1777 tmpfs /newroot/run
mkdir -p /newroot/usr/lib/modules "/newroot$JOB_DIR"
share -o ro modules /newroot/usr/lib/modules
share job "/newroot$JOB_DIR"
for dir in proc sys dev; do mount --move "/$dir" "/newroot/$dir"; done
mkdir -p /newroot/dev/pts && mount -t devpts devpts /newroot/dev/pts
chroot /newroot /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    /bin/bash "$JOB_SCRIPT" "$JOB_DIR"
echo "init: job exited with status $?"
sync
poweroff -f
EOF
}

# busybox as init, the modules of the mount chain, and the init script; rebuilt when missing or
# when the init script changed.
build_initramfs() {
    local init_sum
    init_sum=$(write_init /dev/stdout | sha256sum | cut -c1-12)
    initramfs="$cache_dir/initramfs-$kernel_version-$init_sum.cpio.gz"
    [ -e "$initramfs" ] && return 0
    local tree="$cache_dir/initramfs-tree"
    rm -rf "$tree" && mkdir -p "$tree"/{bin,proc,sys,dev,modules}
    cp /bin/busybox "$tree/bin/busybox"
    local module path
    for module in "${boot_modules[@]}"; do
        path=$(find "$kernel_root/lib/modules/$kernel_version" -name "$module.ko" | head -n 1)
        [ -n "$path" ] || { echo "usb-rig: module $module missing" >&2; return 1; }
        cp "$path" "$tree/modules/"
    done
    echo "${boot_modules[*]}" >"$tree/modules/order"
    write_init "$tree/init"
    chmod +x "$tree/init"
    (cd "$tree" && find . | cpio -o -H newc --quiet | gzip -1) >"$initramfs.part"
    mv "$initramfs.part" "$initramfs"
    rm -rf "$tree"
}

boot_guest() {
    local console="$job_dir/console.log"
    : >"$console"
    timeout --kill-after=10 "$timeout_seconds" qemu-system-x86_64 \
        -accel "$qemu_accel" -m "$guest_memory_mb" -smp 2 -nodefaults -no-reboot \
        -display none -monitor none -serial "file:$console" \
        -kernel "$kernel_image" -initrd "$initramfs" \
        -append "console=ttyS0 loglevel=4 panic=-1 JOB_DIR=$job_dir JOB_SCRIPT=$job_script" \
        -fsdev "local,id=hostroot,path=/,readonly=on,security_model=none,multidevs=remap" \
        -device virtio-9p-pci,fsdev=hostroot,mount_tag=hostroot \
        -fsdev "local,id=modules,path=$kernel_root/lib/modules,readonly=on,security_model=none" \
        -device virtio-9p-pci,fsdev=modules,mount_tag=modules \
        -fsdev "local,id=job,path=$job_dir,security_model=none" \
        -device virtio-9p-pci,fsdev=job,mount_tag=job
}

mkdir -p "$cache_dir" "$job_dir"
find "$job_dir" -mindepth 1 -delete
fetch_kernel
build_initramfs
if boot_guest; then
    exit 0
fi
echo "usb-rig: the guest did not power off within $timeout_seconds s; its console's last lines:" >&2
tail -n 60 "$job_dir/console.log" >&2
exit 1
