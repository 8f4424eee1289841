# Links the asset folders and launcher pictures of another run folder into this one.
# Usage: cmake -DFROM=dir -DTO=dir -DITEMS="tex;sfx;..." -P link_assets.cmake
foreach(item ${ITEMS})
  if(NOT EXISTS ${FROM}/${item})
    message(FATAL_ERROR "${FROM}/${item} is missing: build the normal build first")
  endif()
  if(IS_SYMLINK ${TO}/${item} OR EXISTS ${TO}/${item})
    file(REMOVE_RECURSE ${TO}/${item})
  endif()
  file(CREATE_LINK ${FROM}/${item} ${TO}/${item} SYMBOLIC)
endforeach()
