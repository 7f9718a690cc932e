# SPDX-License-Identifier: MIT
# Reads the Wayland protocol trace that a program writes to stderr under WAYLAND_DEBUG=1 and tells
# what it asked of the compositor for its first top-level window: the title, application id,
# minimum and maximum size, window geometry and opaque region in force when its first frame was
# committed, whether a size changed after that, how many frames it committed, whether it
# acknowledged a configure, and whether the compositor asked it to close. libwayland has written
# the trace in more than one form (object@id or object#id; seconds or the time of day in the
# brackets; with or without the event queue's name; events for objects already let go marked as
# discarded), so each line is read for what it means whatever its form, and a line that looks
# like part of the trace but cannot be read is reported, never skipped.
# Usage: awk -f window_trace.awk STDERR_FILE
# Prints key=value lines: messages, acked, framed, frames, title, app_id, min, max (as "W H"),
# geometry, opaque (as "X Y W H", several rectangles joined by ";"), changed (the first size
# request that differed after the first frame, or nothing), closed; then one "stray=LINE" for each
# line of stderr that is not part of the trace and one "unreadable=LINE" for each trace line in a
# form this does not know.

BEGIN {
  messages = 0
  surface = -1   # the window's wl_surface, its xdg_surface and its xdg_toplevel, once created
  xdg = -1
  toplevel = -1
  acked = 0
  framed = 0
  frames = 0
  closed = 0
  changed = ""
}

function unreadable() {
  print "unreadable=" $0
}

# An object argument: "wl_surface@13", "new id xdg_toplevel#16" or "nil" (-1); -2 if it is none.
function object_id(arg) {
  if (arg == "nil") return -1
  sub(/^new id /, "", arg)
  if (arg !~ /^(\[unknown\]|[A-Za-z_][A-Za-z0-9_]*)[@#][0-9]+$/) return -2
  sub(/^.*[@#]/, "", arg)
  return arg + 0
}

# Integer arguments joined by spaces, or "" when the arguments are not exactly `count` integers.
function integers(args, count,    parts, n, i, out) {
  n = split(args, parts, /, /)
  if (n != count) return ""
  out = ""
  for (i = 1; i <= n; i++) {
    if (parts[i] !~ /^-?[0-9]+$/) return ""
    out = out (i > 1 ? " " : "") parts[i]
  }
  return out
}

# A string argument: "Form1" in quotes; the quotes are taken off. A line without one is reported.
function string_arg(args) {
  if (args !~ /^".*"$/) {
    unreadable()
    return ""
  }
  return substr(args, 2, length(args) - 2)
}

function checked(value) {
  if (value == "") unreadable()
  return value
}

# wl_surface.commit on the window: the pending state takes effect; the first commit with a buffer
# is the first frame.
function commit() {
  if (attached_now) frames++
  if (!framed && attached_now) {
    framed = 1
    f_title = title
    f_app_id = app_id
    f_min = min
    f_max = max
    f_geometry = geometry
    f_opaque = opaque[surface]
  } else if (framed && changed == "") {
    if (min != f_min) changed = "set_min_size " min
    else if (max != f_max) changed = "set_max_size " max
    else if (geometry != f_geometry) changed = "set_window_geometry " geometry
  }
  attached_now = 0
}

{
  line = $0
  if (line ~ /^\[[0-9 :.]+\] /) {
    sub(/^\[[0-9 :.]+\] /, "", line)
  } else if (line ~ /[A-Za-z_][A-Za-z0-9_]*[@#][0-9]+\.[a-z_][a-z0-9_]*\(/) {
    unreadable()  # a protocol message, but not behind a timestamp as libwayland writes it
    next
  } else {
    print "stray=" $0
    next
  }
  sub(/^\{[^}]*\} /, "", line)  # the event queue's name
  if (sub(/^discarded /, "", line)) {
    # An event that came for an object the program had let go, of which libwayland may know
    # neither the interface nor the event's name any more: nothing this reads.
    if (line ~ /^(\[unknown\]|[A-Za-z_][A-Za-z0-9_]*)[@#][0-9]+\./ &&
        line ~ /\.(\[event [0-9]+\]|[a-z_][a-z0-9_]*)\(.*\)$/)
      messages++
    else
      unreadable()
    next
  }
  direction = "event"
  if (sub(/^ -> /, "", line)) direction = "request"
  if (line !~ /^[A-Za-z_][A-Za-z0-9_]*[@#][0-9]+\.[a-z_][a-z0-9_]*\(.*\)$/) {
    unreadable()
    next
  }
  open = index(line, "(")
  head = substr(line, 1, open - 1)
  args = substr(line, open + 1, length(line) - open - 1)
  match(head, /[@#]/)
  interface = substr(head, 1, RSTART - 1)
  rest = substr(head, RSTART + 1)
  dot = index(rest, ".")
  id = substr(rest, 1, dot - 1) + 0
  message = interface "." substr(rest, dot + 1)
  messages++

  if (direction == "event") {
    if (message == "xdg_toplevel.close" && id == toplevel) closed = 1
    next
  }
  if (message == "xdg_wm_base.get_xdg_surface" && xdg < 0) {
    split(args, parts, /, /)
    xdg = object_id(parts[1])
    surface = object_id(parts[2])
    if (xdg < 0 || surface < 0) unreadable()
  } else if (message == "xdg_surface.get_toplevel" && id == xdg && toplevel < 0) {
    toplevel = object_id(args)
    if (toplevel < 0) unreadable()
  } else if (message == "xdg_toplevel.set_title" && id == toplevel) {
    title = string_arg(args)
  } else if (message == "xdg_toplevel.set_app_id" && id == toplevel) {
    app_id = string_arg(args)
  } else if (message == "xdg_toplevel.set_min_size" && id == toplevel) {
    min = checked(integers(args, 2))
  } else if (message == "xdg_toplevel.set_max_size" && id == toplevel) {
    max = checked(integers(args, 2))
  } else if (message == "xdg_toplevel.destroy" && id == toplevel) {
    toplevel = -3  # gone: a later object with its id is another one
  } else if (message == "xdg_surface.set_window_geometry" && id == xdg) {
    geometry = checked(integers(args, 4))
  } else if (message == "xdg_surface.ack_configure" && id == xdg) {
    acked = 1
  } else if (message == "xdg_surface.destroy" && id == xdg) {
    xdg = -3
  } else if (message == "wl_compositor.create_region") {
    region = object_id(args)
    if (region < 0) unreadable()
    else rectangles[region] = ""
  } else if (message == "wl_region.add") {
    rectangles[id] = rectangles[id] (rectangles[id] == "" ? "" : ";") checked(integers(args, 4))
  } else if (message == "wl_surface.set_opaque_region") {
    region = object_id(args)
    if (region == -2) unreadable()
    opaque[id] = region < 0 ? "" : rectangles[region]
  } else if (message == "wl_surface.attach" && id == surface) {
    split(args, parts, /, /)
    buffer = object_id(parts[1])
    if (buffer == -2) unreadable()
    attached_now = buffer >= 0
  } else if (message == "wl_surface.commit" && id == surface) {
    commit()
  } else if (message == "wl_surface.destroy" && id == surface) {
    surface = -3
  }
}

END {
  print "messages=" messages
  print "acked=" acked
  print "framed=" framed
  print "frames=" frames
  print "title=" f_title
  print "app_id=" f_app_id
  print "min=" f_min
  print "max=" f_max
  print "geometry=" f_geometry
  print "opaque=" f_opaque
  print "changed=" changed
  print "closed=" closed
}
