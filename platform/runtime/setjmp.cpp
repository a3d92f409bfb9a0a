// setjmp and longjmp, by which FreeType and libpng leave their error paths. The toolchain's own unwind
// through Windows; these only keep the registers that the calling convention preserves.
asm(R"(
  .macro each_register move
    \move mov, %rbx, 0
    \move mov, %rbp, 8
    \move mov, %rsi, 16
    \move mov, %rdi, 24
    \move mov, %r12, 32
    \move mov, %r13, 40
    \move mov, %r14, 48
    \move mov, %r15, 56
    \move mov, %r8, 64
    \move mov, %r9, 72
    .irp n, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
      \move movups, %xmm\n, (\n * 16)
    .endr
  .endm
  .macro save instruction, register, offset
    \instruction \register, \offset(%rcx)
  .endm
  .macro restore instruction, register, offset
    \instruction \offset(%rcx), \register
  .endm

  .text
  .globl _setjmp, __intrinsic_setjmpex, longjmp
_setjmp:
__intrinsic_setjmpex:
  lea 8(%rsp), %r8    # The caller's stack,
  mov (%rsp), %r9     # and where it goes on.
  each_register save
  xor %eax, %eax
  ret

longjmp:
  each_register restore
  mov %edx, %eax
  cmp $1, %eax        # A value of 0 is returned as 1.
  adc $0, %eax
  mov %r8, %rsp
  jmp *%r9

  .section .rdata, "dr"
  .balign 8
  .globl __imp__setjmp, __imp_longjmp
__imp__setjmp: .quad _setjmp
__imp_longjmp: .quad longjmp
  .text
)");
