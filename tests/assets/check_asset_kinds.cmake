cmake_minimum_required(VERSION 3.25)

# Checks that every generated asset has the kind and the pixel size that the
# page and the file service expect, by reading the files' own headers:
# logo.png a 473 x 473 PNG, favicon.ico one 256 x 256 image at 32 bits per
# pixel, the three documents PDFs and the flow chart a JPEG.
#
# Input: ROOT (repository root).

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_asset_kinds: -D ROOT=... is required")
endif()

set(failures "")

# Reads LENGTH bytes at OFFSET of FILE as lower-case hex into VAR.
function(read_hex var file offset length)
  file(READ "${file}" hex OFFSET ${offset} LIMIT ${length} HEX)
  set(${var} "${hex}" PARENT_SCOPE)
endfunction()

function(expect_prefix file hex_prefix kind)
  string(LENGTH "${hex_prefix}" hex_length)
  math(EXPR length "${hex_length} / 2")
  read_hex(head "${file}" 0 ${length})
  if(NOT head STREQUAL hex_prefix)
    set(failures "${failures}\n  ${file}: not a ${kind} file" PARENT_SCOPE)
  endif()
endfunction()

function(hex_to_number var hex)
  math(EXPR value "0x${hex}")
  set(${var} ${value} PARENT_SCOPE)
endfunction()

set(logo "${ROOT}/web/logo.png")
set(icon "${ROOT}/web/favicon.ico")
set(documents
  "${ROOT}/web/references/转写表.pdf"
  "${ROOT}/web/references/试论文.pdf"
  "${ROOT}/web/references/设计书.pdf")
set(chart "${ROOT}/web/references/流程图.jpg")

foreach(file IN ITEMS "${logo}" "${icon}" "${chart}" ${documents})
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "check_asset_kinds: ${file} is missing")
  endif()
endforeach()

# PNG: signature, then the IHDR chunk with width and height (big-endian).
expect_prefix("${logo}" "89504e470d0a1a0a" "PNG")
read_hex(size "${logo}" 16 8)
if(NOT size STREQUAL "000001d9000001d9")
  set(failures "${failures}\n  ${logo}: not 473 x 473 pixels (IHDR size ${size})")
endif()

# ICO: reserved 0, type 1, one image; its entry: width and height 0 (= 256),
# bit count 32; the image itself at the entry's offset.
read_hex(header "${icon}" 0 6)
if(NOT header STREQUAL "000001000100")
  set(failures "${failures}\n  ${icon}: not an icon holding exactly one image (header ${header})")
endif()
read_hex(entry "${icon}" 6 16)
string(SUBSTRING "${entry}" 0 4 dimensions)
string(SUBSTRING "${entry}" 12 4 bit_count)
if(NOT dimensions STREQUAL "0000" OR NOT bit_count STREQUAL "2000")
  set(failures "${failures}\n  ${icon}: the image is not 256 x 256 at 32 bits per pixel (entry ${entry})")
endif()
string(SUBSTRING "${entry}" 24 8 offset_le)
string(SUBSTRING "${offset_le}" 6 2 b3)
string(SUBSTRING "${offset_le}" 4 2 b2)
string(SUBSTRING "${offset_le}" 2 2 b1)
string(SUBSTRING "${offset_le}" 0 2 b0)
hex_to_number(offset "${b3}${b2}${b1}${b0}")
read_hex(image "${icon}" ${offset} 8)
if(image STREQUAL "89504e470d0a1a0a")
  # A PNG image: 256 x 256, 8 bits per channel, colour type 6 (RGBA).
  math(EXPR ihdr "${offset} + 16")
  read_hex(png_header "${icon}" ${ihdr} 10)
  if(NOT png_header STREQUAL "00000100000001000806")
    set(failures "${failures}\n  ${icon}: its PNG is not 256 x 256 RGBA (${png_header})")
  endif()
else()
  # A bitmap image: BITMAPINFOHEADER with width 256, height 512 (two masks), 32 bits.
  read_hex(dib "${icon}" ${offset} 16)
  if(NOT dib STREQUAL "28000000000100000002000001002000")
    set(failures "${failures}\n  ${icon}: its bitmap is not 256 x 256 at 32 bits (${dib})")
  endif()
endif()

foreach(document IN LISTS documents)
  expect_prefix("${document}" "255044462d" "PDF")
  file(SIZE "${document}" bytes)
  math(EXPR tail_offset "${bytes} - 32")
  file(READ "${document}" tail OFFSET ${tail_offset})
  if(NOT tail MATCHES "%%EOF")
    set(failures "${failures}\n  ${document}: the PDF has no end-of-file marker (truncated?)")
  endif()
endforeach()

# JPEG: start-of-image marker, and the end-of-image marker as the last bytes.
expect_prefix("${chart}" "ffd8ff" "JPEG")
file(SIZE "${chart}" bytes)
math(EXPR last "${bytes} - 2")
read_hex(end "${chart}" ${last} 2)
if(NOT end STREQUAL "ffd9")
  set(failures "${failures}\n  ${chart}: the JPEG does not end with its end-of-image marker")
endif()

if(failures)
  message(FATAL_ERROR "generated assets are not what the page expects:${failures}\nRegenerate them as tools/assets/README.md describes.")
endif()
message(STATUS "logo, icon, flow chart and documents have their kinds and sizes")
